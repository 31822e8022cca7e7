/*
 * Reads recipes written as lines of words. readRecipeLines splits each line and hands the words to
 * a callback; a message returned by it stops the reading and becomes the error with its line
 * number. The picture and sound readers supply such callbacks: they expand a {from..to} range in a
 * path into one record per index, and parse the key=value words anew for each record so that "{}"
 * takes its index. Records are appended to the caller's vector, and those added before a failing
 * line stay there.
 */
#include "Recipe.hpp"

#include <cctype>
#include <cstdlib>
#include <fstream>

namespace assetgen {

std::string Params::str(const std::string& key, const std::string& fallback) const {
    auto it = _values.find(key);
    return it == _values.end() ? fallback : it->second;
}

// Falls back not only when the key is missing but also when its text is not entirely a number,
// such as "3px". The comparison with the start of the text catches an empty value, where nothing
// was parsed.
double Params::num(const std::string& key, double fallback) const {
    auto it = _values.find(key);
    if (it == _values.end()) {
        return fallback;
    }
    char* end = nullptr;
    const double v = std::strtod(it->second.c_str(), &end);
    return (end && *end == '\0' && end != it->second.c_str()) ? v : fallback;
}

// Goes through num(), so a fraction is cut toward zero: "2.9" gives 2 and "-2.9" gives -2.
int Params::integer(const std::string& key, int fallback) const {
    return static_cast<int>(num(key, fallback));
}

// The match is exact, so other spellings such as "TRUE" or "on" count as false.
bool Params::flag(const std::string& key) const {
    const std::string v = str(key);
    return v == "1" || v == "yes" || v == "true";
}

// Quotes are dropped but keep blanks and '#' inside a word, and may open in its middle: name="big
// box" becomes the single word name=big box.
std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    bool quoted = false;
    bool inWord = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            quoted = !quoted;
            // Set even before any character follows, so that "" yields an empty word instead of
            // vanishing.
            inWord = true;
            continue;
        }
        // A comment is a '#' that starts a word and is not a colour such as #23D5F5.
        if (!quoted && c == '#' && !inWord && (i + 1 >= line.size() || !std::isxdigit(static_cast<unsigned char>(line[i + 1])))) {
            // A hex digit after '#' keeps it as a word, so "# add" ends the line here while "#add"
            // does not.
            break;
        }
        // Counting '\r' as a blank keeps it off the last word of lines that end in CR LF.
        if (!quoted && (c == ' ' || c == '\t' || c == '\r')) {
            if (inWord) {
                words.push_back(word);
                word.clear();
                inWord = false;
            }
            continue;
        }
        word += c;
        inWord = true;
    }
    if (inWord) {
        words.push_back(word);
    }
    return words;
}

namespace {

// Reads the digits at text[at...]; false when there are none.
bool digitsAt(const std::string& text, size_t& at, int& value) {
    const size_t start = at;
    value = 0;
    // Six digits at most keep the value within 999999, clear of int overflow. A seventh stays
    // unread, and the callers then fail to find the character they expect.
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) && at - start < 6) {
        value = value * 10 + (text[at++] - '0');
    }
    return at > start;
}

} // namespace

std::vector<std::pair<std::string, int>> expandRange(const std::string& pattern) {
    for (size_t open = pattern.find('{'); open != std::string::npos; open = pattern.find('{', open + 1)) {
        size_t at = open + 1;
        int from = 0, to = 0;
        if (!digitsAt(pattern, at, from) || pattern.compare(at, 2, "..") != 0) {
            continue;
        }
        at += 2;
        if (!digitsAt(pattern, at, to) || at >= pattern.size() || pattern[at] != '}') {
            continue;
        }
        std::vector<std::pair<std::string, int>> out;
        // A range that runs downward, such as {3..1}, yields nothing. Leading zeros are lost, so
        // {01..03} gives 1, 2, 3.
        for (int i = from; i <= to; ++i) {
            out.emplace_back(pattern.substr(0, open) + std::to_string(i) + pattern.substr(at + 1), i);
        }
        return out;
    }
    return {{pattern, 0}};
}

namespace {

// Replaces every "{}" in text with the index.
std::string substitute(std::string text, int index) {
    // The search resumes at the inserted number, which cannot contain "{}", so the loop ends.
    for (size_t at = text.find("{}"); at != std::string::npos; at = text.find("{}", at)) {
        text.replace(at, 2, std::to_string(index));
    }
    return text;
}

// Splits each word at its first '=', so a value may be empty or contain further '=' signs. Only
// the value has "{}" replaced, not the key.
bool parseParams(const std::vector<std::string>& words, size_t first, int index, Params& params,
                 std::string& message) {
    for (size_t i = first; i < words.size(); ++i) {
        const auto eq = words[i].find('=');
        if (eq == std::string::npos || eq == 0) {
            message = "expected key=value, found '" + words[i] + "'";
            return false;
        }
        params.set(words[i].substr(0, eq), substitute(words[i].substr(eq + 1), index));
    }
    return true;
}

// Accepts exactly "WxH", such as "64x32", with each side from 1 to 4096; anything after the height
// is refused.
bool parseSize(const std::string& text, int& w, int& h) {
    size_t at = 0;
    if (!digitsAt(text, at, w) || at >= text.size() || text[at] != 'x') {
        return false;
    }
    ++at;
    if (!digitsAt(text, at, h) || at != text.size()) {
        return false;
    }
    return w > 0 && h > 0 && w <= 4096 && h <= 4096;
}

} // namespace

bool readRecipeLines(const std::string& file, RecipeError& error,
                     const std::function<std::string(const std::vector<std::string>& words)>& onLine) {
    std::ifstream in(file);
    if (!in) {
        error = {file, 0, "cannot open"};
        return false;
    }
    std::string line;
    // Blank and comment lines are counted too, so the reported number matches the line in the
    // file.
    for (int number = 1; std::getline(in, line); ++number) {
        const auto words = splitWords(line);
        if (words.empty()) {
            continue;
        }
        std::string message = onLine(words);
        if (!message.empty()) {
            error = {file, number, message};
            return false;
        }
    }
    return true;
}

bool readPictureRecipes(const std::string& file, std::vector<PictureRecipe>& out, RecipeError& error) {
    return readRecipeLines(file, error, [&out](const std::vector<std::string>& words) -> std::string {
        if (words.size() < 4) {
            return "expected PATH WxH SHEET PAINTER [key=value ...]";
        }
        int w = 0, h = 0;
        if (!parseSize(words[1], w, h)) {
            return "bad size '" + words[1] + "'";
        }
        for (const auto& [path, index] : expandRange(words[0])) {
            // A sheet given as "-" is stored as an empty name.
            PictureRecipe recipe{path, w, h, words[2] == "-" ? "" : words[2], words[3], {}};
            recipe.params.set("index", std::to_string(index));
            std::string message;
            if (!parseParams(words, 4, index, recipe.params, message)) {
                return message;
            }
            out.push_back(std::move(recipe));
        }
        return "";
    });
}

bool readSoundRecipes(const std::string& file, std::vector<SoundRecipe>& out, RecipeError& error) {
    // A position rather than an iterator, since appending to the vector may move its elements. The
    // current group runs from here to the end of the vector.
    size_t groupStart = out.size();
    bool haveGroup = false;
    return readRecipeLines(file, error, [&](const std::vector<std::string>& words) -> std::string {
        if (words[0] == "sound") {
            if (words.size() != 2) {
                return "expected: sound PATH";
            }
            groupStart = out.size();
            haveGroup = true;
            for (const auto& [path, index] : expandRange(words[1])) {
                out.push_back({path, index, {}});
            }
            return "";
        }
        // Without this flag a voice line at the top of the file would loop over no sounds and be
        // dropped silently.
        if (!haveGroup) {
            return "a voice before the first 'sound' line";
        }
        // A voice line applies to every sound of the current range; "{}" takes each one's index.
        for (size_t s = groupStart; s < out.size(); ++s) {
            SoundVoice voice{words[0], {}};
            std::string message;
            // Parsed once per sound because the values can differ: under a range {1..2},
            // pitch=4{}0 becomes 410 for the first sound and 420 for the second.
            if (!parseParams(words, 1, out[s].index, voice.params, message)) {
                return message;
            }
            out[s].voices.push_back(std::move(voice));
        }
        return "";
    });
}

} // namespace assetgen
