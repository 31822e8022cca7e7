/*
 * Converts solution lines between Line values, the text of stage sources and solutions JSON. Aims
 * are held as whole hundredths of a degree, and both written forms get their digits from aimText,
 * so an aim survives writing and reading unchanged. withSolutions edits a source by line number
 * and copies the remaining lines as they are. Reading JSON checks every entry and gives either all
 * lines or an error.
 */
#include "SolutionText.hpp"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <map>

namespace stagec {

namespace {

constexpr double HALF_TURN_DEGREES = 180.0;

} // namespace

// Writes no trailing zeros: 9000 gives "90", 4550 gives "45.5" and 4505 gives "45.05", where the
// tens digit 0 has to stay. Expects a value of zero or more, since a negative remainder would put
// a sign among the decimals.
std::string aimText(int hundredths) {
    std::string text = std::to_string(hundredths / 100);
    const int decimals = hundredths % 100;
    if (decimals == 0) return text;
    text += "." + std::to_string(decimals / 10);
    if (decimals % 10 != 0) text += std::to_string(decimals % 10);
    return text;
}

std::string solutionLine(const Line& line) {
    std::string text = "solution";
    for (int aim : line.aims) text += " " + aimText(aim);
    return text + " stars " + std::to_string(line.stars);
}

std::string withSolutions(std::string_view text, const std::vector<StageSource>& stages,
                          const std::vector<std::optional<Line>>& lines) {
    std::map<int, std::string> replaced; // line number → new text of that line
    std::map<int, std::string> added;    // line number → line to insert after it
    for (size_t at = 0; at < stages.size() && at < lines.size(); ++at) {
        // A stage without a found line keeps whatever its source says.
        if (!lines[at]) continue;
        const std::string solution = solutionLine(*lines[at]);
        if (stages[at].solution) {
            replaced[stages[at].solution->line] = solution;
        } else {
            added[stages[at].lastRowLine] = solution;
        }
    }
    std::string out;
    // Counts lines of the original text from 1, so inserted lines do not shift the numbers still
    // to be looked up.
    int number = 0;
    // The <= gives one more pass for the empty piece after a final newline, which is how "a\n"
    // comes out unchanged.
    for (size_t at = 0; at <= text.size();) {
        size_t end = text.find('\n', at);
        const bool last = end == std::string_view::npos;
        if (last) end = text.size();
        std::string_view line = text.substr(at, end - at);
        ++number;
        if (auto found = replaced.find(number); found != replaced.end()) {
            // Indentation and a trailing comment survive: "  solution 45 stars 1  # easy" becomes
            // "  solution 45.5 stars 2  # easy".
            const size_t indent = line.find_first_not_of(" \t");
            const size_t comment = line.find('#');
            std::string kept(line.substr(0, indent == std::string_view::npos ? 0 : indent));
            kept += found->second;
            if (comment != std::string_view::npos) {
                // The blanks before the comment stay too.
                size_t gap = comment;
                while (gap > 0 && (line[gap - 1] == ' ' || line[gap - 1] == '\t')) --gap;
                kept += line.substr(gap);
            }
            out += kept;
        } else {
            out += line;
        }
        if (!last) out += '\n';
        if (auto found = added.find(number); found != added.end()) {
            // When the text ends without a newline, one is put before the added line and none
            // after it, so the result still ends without one.
            if (last) out += '\n';
            out += found->second + (last ? "" : "\n");
        }
        at = end + 1;
    }
    return out;
}

std::string solutionsJson(const std::vector<Line>& lines) {
    std::string out = "{\"stages\": [";
    for (size_t at = 0; at < lines.size(); ++at) {
        out += at == 0 ? "\n" : ",\n";
        out += "  {\"stage\": " + std::to_string(at + 1) + ", \"aims\": [";
        for (size_t aim = 0; aim < lines[at].aims.size(); ++aim) out += (aim ? ", " : "") + aimText(lines[at].aims[aim]);
        out += "], \"stars\": " + std::to_string(lines[at].stars) + "}";
    }
    return out + "\n]}\n";
}

// Entries are taken in file order; their own "stage" numbers are not read.
std::optional<std::vector<Line>> readSolutionsJson(const std::vector<std::string>& files, std::string& error) {
    std::vector<Line> lines;
    for (const std::string& file : files) {
        std::ifstream in(file, std::ios::binary);
        // With exceptions turned off, malformed input yields a discarded value, which the next
        // test turns into an error.
        nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
        if (!in.is_open() || json.is_discarded() || !json.is_object() || !json.contains("stages") ||
            !json["stages"].is_array()) {
            error = file + ": not a solutions file";
            return std::nullopt;
        }
        for (const nlohmann::json& stage : json["stages"]) {
            const bool wellFormed = stage.is_object() && stage.contains("aims") && stage["aims"].is_array() &&
                                    stage.contains("stars") && stage["stars"].is_number_integer();
            if (!wellFormed) {
                error = file + ": a stage entry lacks its aims or stars";
                return std::nullopt;
            }
            Line line;
            // Read as 64 bits and checked before narrowing, or 4294967297 could pass as 1 star.
            const int64_t stars = stage["stars"].get<int64_t>();
            if (stars < MIN_STARS || stars > MAX_STARS) {
                error = file + ": stars outside 1 to 3";
                return std::nullopt;
            }
            line.stars = static_cast<int>(stars);
            for (const nlohmann::json& aim : stage["aims"]) {
                // A value that is not a number becomes -1 and fails the range test below.
                const double degrees = aim.is_number() ? aim.get<double>() : -1.0;
                if (!(degrees > 0.0 && degrees < HALF_TURN_DEGREES)) {
                    error = file + ": an aim is not a number of degrees between 0 and 180";
                    return std::nullopt;
                }
                // Rounded because the product can fall just short: 4.35 × 100 is slightly under
                // 435 in binary and would be cut to 434.
                line.aims.push_back(static_cast<int>(std::lround(degrees * 100.0)));
            }
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

} // namespace stagec
