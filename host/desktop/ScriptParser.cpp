#include "ScriptParser.hpp"

#include <optional>

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

// Reads the quoted word that starts at `text[i]` (the opening quote); moves `i` past it.
// Nothing when the closing quote is missing.
std::optional<std::string> readQuoted(std::string_view text, size_t& i) {
    std::string word;
    for (++i; i < text.size(); ++i) {
        char c = text[i];
        if (c == '"') {
            ++i;
            return word;
        }
        if (c == '\\' && i + 1 < text.size() && (text[i + 1] == '"' || text[i + 1] == '\\')) c = text[++i];
        word += c;
    }
    return std::nullopt;
}

// Splits one line into words; false (with `error`) when a quote is left open or a quoted word
// runs into the next one.
bool splitLine(std::string_view line, std::vector<std::string>& words, std::string& error) {
    size_t i = 0;
    while (i < line.size()) {
        if (isBlank(line[i])) {
            ++i;
            continue;
        }
        if (line[i] == '#') break;
        if (line[i] == '"') {
            auto word = readQuoted(line, i);
            if (!word) {
                error = "a quoted word is not closed";
                return false;
            }
            if (i < line.size() && !isBlank(line[i]) && line[i] != '#') {
                error = "a quoted word must end with a blank";
                return false;
            }
            words.push_back(std::move(*word));
            continue;
        }
        size_t start = i;
        while (i < line.size() && !isBlank(line[i]) && line[i] != '#' && line[i] != '"') ++i;
        words.emplace_back(line.substr(start, i - start));
    }
    return true;
}

} // namespace

ParsedScript parseScript(std::string_view text) {
    // Editors may start a UTF-8 file with a byte-order mark; it is no part of the first command.
    constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
    if (text.substr(0, BYTE_ORDER_MARK.size()) == BYTE_ORDER_MARK) text.remove_prefix(BYTE_ORDER_MARK.size());
    ParsedScript script;
    int number = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        ++number;
        ScriptLine line{number, {}};
        std::string error;
        if (!splitLine(text.substr(start, end - start), line.words, error)) {
            script.errorLine = number;
            script.error = error;
            return script;
        }
        if (!line.words.empty()) script.lines.push_back(std::move(line));
        start = end + 1;
    }
    return script;
}
