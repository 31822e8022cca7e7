/*
 * Parses stage source text into grids and solutions, collecting errors with their positions
 * instead of stopping at the first. The text is cut into lines, each line into words, and the
 * first word decides whether it opens a stage, gives a solution or is a row of cells. A stage
 * stays open across lines while its rows and solution gather; it is judged as a whole and handed
 * over only when the next stage line or the end of the text closes it. `finish` therefore has to
 * be the last call on a parser, and it moves the result out.
 */
#include "StageSource.hpp"

#include "StageTokens.hpp"

#include "board/BaseGame.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <utility>

namespace stagec {

namespace {

using orbix::Map;

/// A half turn, hundredths of a degree: every aim lies below it.
constexpr int HALF_TURN = 18'000;
/// Digits of whole degrees from which an aim is a half turn or more.
constexpr size_t HALF_TURN_DIGITS = 4;

// The text is a view into the source being parsed, so whatever outlives the parse, such as a
// stage's name, is copied into a string.
struct Word {
    std::string_view text;
    int column = 0; ///< 1-based
};

// Counting the carriage return as blank lets files with CRLF line ends read like those with LF.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Without a '#' `find` gives `npos` and the whole line is kept. Only the tail is ever cut, so
// columns still match the source.
std::string_view withoutComment(std::string_view line) { return line.substr(0, line.find('#')); }

std::vector<Word> wordsOf(std::string_view line) {
    std::vector<Word> words;
    for (size_t at = 0; at < line.size();) {
        if (isBlank(line[at])) {
            ++at;
            continue;
        }
        size_t end = at;
        while (end < line.size() && !isBlank(line[end])) ++end;
        words.push_back({line.substr(at, end - at), static_cast<int>(at) + 1});
        at = end;
    }
    return words;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

/// An aim written as degrees with at most two decimals, in hundredths of a degree.
std::optional<int> hundredthsOf(std::string_view text) {
    const size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view decimals = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    if (!allDigits(whole) || (point != std::string_view::npos && (!allDigits(decimals) || decimals.size() > 2))) {
        return std::nullopt;
    }
    // Leaving here keeps the loop below to three digits, far from overflowing an int. The value
    // returned is one `isShotAim` refuses, so the caller reports the aim as out of range rather
    // than malformed.
    if (whole.size() >= HALF_TURN_DIGITS) return HALF_TURN;
    int hundredths = 0;
    for (char c : whole) hundredths = hundredths * 10 + (c - '0');
    hundredths *= 100;
    // A single decimal counts tens of hundredths: "98.5" gives 9800 + 50 = 9850, and "41.25" gives
    // 4100 + 20 + 5 = 4125.
    if (!decimals.empty()) hundredths += (decimals[0] - '0') * 10 + (decimals.size() == 2 ? decimals[1] - '0' : 0);
    return hundredths;
}

/// True when a shot along `hundredths` of a degree is one the board fires.
bool isShotAim(int hundredths) {
    // Cosine and sine repeat every full turn, so 450 degrees would point the same way as 90 and
    // pass the check below. The bound has to come first.
    if (hundredths >= HALF_TURN) return false;
    const double radians = hundredths / 100.0 * std::numbers::pi / 180.0;
    return BaseGame::isAimAngleValid(engine::Vec2(static_cast<float>(std::cos(radians)), static_cast<float>(std::sin(radians))));
}

std::string degreesText(float radians) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", radians * 180.0 / std::numbers::pi);
    return text;
}

bool placesBlock(const StageGrid& grid) {
    return std::any_of(grid.rows.begin(), grid.rows.end(), [](const StageGrid::Row& row) {
        return std::any_of(row.begin(), row.end(), [](StageGrid::Cell cell) { return Map::isBlockCode(cell.type); });
    });
}

/// Reads a source line by line, keeping the stage being read open until the next stage line or
/// the end of the text.
class Parser {
public:
    explicit Parser(const std::string& file) : _file(file) {}

    void readLine(int line, std::string_view text) {
        const std::string_view content = withoutComment(text);
        const std::vector<Word> words = wordsOf(content);
        // Blank lines and lines holding only a comment may stand anywhere, even between the rows
        // of a stage.
        if (words.empty()) return;
        if (words[0].text == "stage") {
            startStage(line, words[0], content);
        } else if (words[0].text == "solution") {
            readSolution(line, words);
        } else {
            readRow(line, words);
        }
    }

    ParsedSource finish() {
        // The last stage has no stage line after it to close it.
        closeStage();
        // A stage's own errors are found when it closes: put every error in line order.
        std::stable_sort(_out.errors.begin(), _out.errors.end(), [](const SourceError& a, const SourceError& b) {
            return std::pair(a.line, a.column) < std::pair(b.line, b.column);
        });
        return std::move(_out);
    }

private:
    struct OpenStage {
        StageSource stage;
        std::vector<StageGrid::Row> textRows; ///< as written: the stage's last row first
        bool badRow = false;                  ///< a row was refused: its count and blocks are unknown
        bool solutionSeen = false;            ///< its solution line was read, well formed or not
        size_t errorsBefore = 0;              ///< errors reported before the stage began
    };

    void error(int line, int column, std::string message) {
        _out.errors.push_back({_file, line, column, std::move(message)});
    }

    // Needs an open stage. The mark makes `closeStage` skip its row count and block checks, which
    // would only report consequences of the refused row.
    void rowError(int line, int column, std::string message) {
        _open->badRow = true;
        error(line, column, std::move(message));
    }

    void startStage(int line, Word keyword, std::string_view content) {
        // The stage before must close before `errorsBefore` is taken: closing can add errors of
        // its own, and these must not be held against the new stage.
        closeStage();
        _open.emplace();
        _open->errorsBefore = _out.errors.size();
        _open->stage.file = _file;
        _open->stage.line = line;
        // Columns are 1-based. For "  stage A" the keyword's column is 3, so the name is looked
        // for from offset 2 + 5 = 7 and trimmed to "A". Blanks inside a name are kept.
        const size_t nameStart = static_cast<size_t>(keyword.column - 1) + keyword.text.size();
        _open->stage.name = std::string(trimmed(content.substr(nameStart)));
        // The stage stays open without a name, so its rows are still checked, but this error keeps
        // it out of the result.
        if (_open->stage.name.empty()) error(line, keyword.column, "a stage line names its stage: stage NAME");
    }

    void readRow(int line, const std::vector<Word>& words) {
        if (!_open) return error(line, words[0].column, "a row before the first stage line (stage NAME)");
        if (_open->solutionSeen) return error(line, words[0].column, "a row after the stage's solution line");
        if (words.size() != Map::COLUMNS) {
            // Too wide: at the first cell too many; too narrow: where the missing cell belongs.
            const Word last = words.size() > Map::COLUMNS ? words[Map::COLUMNS] : words.back();
            // With eleven words the error points at the tenth. With eight, the last being "12" at
            // column 20, it points at column 22, just past it.
            const int column = words.size() > Map::COLUMNS ? last.column : last.column + static_cast<int>(last.text.size());
            return rowError(line, column, "a row holds 9 cells, this one " + std::to_string(words.size()));
        }
        StageGrid::Row row;
        for (size_t col = 0; col < words.size(); ++col) {
            TokenCell cell = cellOfToken(words[col].text);
            // The first bad cell ends the row, so a row reports one error at most.
            if (!cell.cell) return rowError(line, words[col].column, cell.error);
            row[col] = *cell.cell;
        }
        _open->textRows.push_back(row);
        _open->stage.lastRowLine = line;
    }

    void readSolution(int line, const std::vector<Word>& words) {
        if (!_open) return error(line, words[0].column, "a solution line before the first stage line (stage NAME)");
        if (_open->solutionSeen) return error(line, words[0].column, "a second solution line for this stage");
        // Set before the line is checked, so after a malformed solution a further solution line or
        // row is still reported as out of place.
        _open->solutionSeen = true;
        StageSolution solution;
        solution.line = line;
        size_t at = 1;
        // Stops at the word "stars", or at the end of the line when it is absent; the check after
        // the loop tells the two apart.
        for (; at < words.size() && words[at].text != "stars"; ++at) {
            std::optional<int> aim = hundredthsOf(words[at].text);
            if (!aim) {
                return error(line, words[at].column,
                             "aim \"" + std::string(words[at].text) + "\" is not degrees with at most two decimals");
            }
            if (!isShotAim(*aim)) {
                return error(line, words[at].column,
                             "aim " + std::string(words[at].text) + " is outside the shot's range (" +
                                 degreesText(BaseGame::ANGLE_SHOT_MIN) + " to " + degreesText(BaseGame::ANGLE_SHOT_MAX) +
                                 " degrees, both excluded)");
            }
            solution.aims.push_back(*aim);
        }
        if (solution.aims.empty()) return error(line, words[0].column, "a solution holds at least one aim");
        // Exactly one word must follow "stars". In "solution 90 stars 3" `at` is 2 and there are 4
        // words. A surplus word is pointed at itself; when something is missing, the last word is.
        if (at + 2 != words.size()) {
            const int column = at + 2 < words.size() ? words[at + 2].column : words.back().column;
            return error(line, column, "a solution line ends with \"stars N\"");
        }
        const Word stars = words[at + 1];
        // A text of any other length becomes 0, and a single character that is no digit lands
        // outside 1 to 3, so one range check covers every bad form.
        const int count = stars.text.size() == 1 ? stars.text[0] - '0' : 0;
        if (count < MIN_STARS || count > MAX_STARS) {
            return error(line, stars.column, "stars \"" + std::string(stars.text) + "\" is not 1, 2 or 3");
        }
        solution.stars = count;
        // Reached only when the whole line is well formed; after an error the stage's solution
        // stays empty.
        _open->stage.solution = solution;
    }

    void closeStage() {
        if (!_open) return;
        // Taken out and reset before the checks, so no early return below leaves a finished stage
        // open.
        OpenStage open = std::move(*_open);
        _open.reset();
        if (open.badRow) return;
        const int rows = static_cast<int>(open.textRows.size());
        const std::string name = "stage \"" + open.stage.name + "\" ";
        if (rows < MIN_ROWS || rows > MAX_ROWS) {
            return error(open.stage.line, 1, name + "has " + std::to_string(rows) + (rows == 1 ? " row" : " rows") + "; a stage has 8 to 255");
        }
        // The text has the stage's last row on top, while row 0 of the grid is the bottom line of
        // the text.
        open.stage.grid.rows.assign(open.textRows.rbegin(), open.textRows.rend());
        if (!placesBlock(open.stage.grid)) return error(open.stage.line, 1, name + "has no block");
        // Any error since the stage line, a bad solution included, keeps the stage out of the
        // result, so a stage handed over has none.
        if (_out.errors.size() == open.errorsBefore) _out.stages.push_back(std::move(open.stage));
    }

    std::string _file;
    std::optional<OpenStage> _open;
    ParsedSource _out;
};

} // namespace

std::string SourceError::text() const {
    if (line == 0) return file + ": " + message;
    return file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + message;
}

ParsedSource parseStageSource(const std::string& fileName, std::string_view text) {
    Parser parser(fileName);
    int line = 0;
    // `at` moves past the end only after the last piece was read, so a last line without a newline
    // is not lost. After a final newline one empty line is read, which adds nothing.
    for (size_t at = 0; at <= text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        parser.readLine(++line, text.substr(at, end - at));
        at = end + 1;
    }
    return parser.finish();
}

} // namespace stagec
