#include "modes/hundred/HundredMaps.hpp"

#include "profile/GameParams.hpp"

#include "engine/base/Random.hpp"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace {

using Error = HundredMaps::Error;
using Failure = std::optional<Error>;
using Fields = std::vector<std::string_view>;

/// Fields of every map line.
constexpr int LINE_FIELDS = 20;
/// Lines of a map: the header, then text rows 0 to 8.
constexpr int MAP_LINES = 1 + HundredMaps::ROWS;
/// Line of the header in the text: line 1 is the empty text before the first line break.
constexpr int HEADER_LINE = 2;
/// Line of the last text row, which carries the notes.
constexpr int NOTES_LINE = HEADER_LINE + HundredMaps::ROWS;
/// Field of column 0; column c is field c + 2.
constexpr int FIRST_COLUMN_FIELD = 2;
/// Field of the blocks note, where a map without a block is reported.
constexpr int BLOCKS_FIELD = 18;

/// Bytes of a field shown in a message.
constexpr size_t QUOTED_LENGTH = 40;

/// One note of the last line: its field, its place in the notes, and how far it may be off.
struct NoteField {
    int field;
    int HundredMaps::Notes::*member;
    const char* name;
    int tolerance;
};
constexpr NoteField NOTE_FIELDS[] = {
    {16, &HundredMaps::Notes::sum, "sum", 0},
    {BLOCKS_FIELD, &HundredMaps::Notes::blocks, "blocks", 0},
    {19, &HundredMaps::Notes::points, "points", 0},
    {20, &HundredMaps::Notes::coins, "coins", 1},
};

Error at(int line, int field, std::string message) { return Error{line, field, std::move(message)}; }

/// Every piece of `text` between delimiters, the rest after the last one included even when
/// empty: n delimiters give n + 1 pieces.
Fields pieces(std::string_view text, char delimiter) {
    Fields out;
    size_t start = 0;
    for (size_t end = text.find(delimiter); end != std::string_view::npos; end = text.find(delimiter, start)) {
        out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    out.push_back(text.substr(start));
    return out;
}

/// `text` in double quotes with control characters escaped, so that a stray "\r" shows; cut
/// after QUOTED_LENGTH bytes.
std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (char ch : text.substr(0, QUOTED_LENGTH)) {
        const auto byte = static_cast<unsigned char>(ch);
        if (ch == '\n') {
            out += "\\n";
        } else if (ch == '\r') {
            out += "\\r";
        } else if (ch == '\t') {
            out += "\\t";
        } else if (ch == '"' || ch == '\\') {
            out += '\\';
            out += ch;
        } else if (byte < 0x20 || byte == 0x7f) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02x", byte);
            out += escape;
        } else {
            out += ch;
        }
    }
    return out + (text.size() > QUOTED_LENGTH ? "\"..." : "\"");
}

/// "1 field", "2 fields".
std::string counted(int count, const std::string& thing) {
    return std::to_string(count) + " " + thing + (count == 1 ? "" : "s");
}

bool isDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

/// The whole number `text` writes in decimal digits only (no sign, no blank); nothing when it
/// writes none or one too large for an int.
std::optional<int> wholeNumber(std::string_view text) {
    int value = 0;
    if (!isDigits(text)) return std::nullopt;
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc()) return std::nullopt;
    return value;
}

/// Field `field` (from 1) holds exactly `wanted`, which `what` names in the message.
Failure expectText(const Fields& fields, int line, int field, std::string_view wanted, const std::string& what) {
    const std::string_view found = fields[static_cast<size_t>(field - 1)];
    if (found == wanted) return std::nullopt;
    return at(line, field, "expected " + what + (wanted.empty() ? "" : " " + quoted(wanted)) + ", found " + quoted(found));
}

Failure expectEmpty(const Fields& fields, int line, int field) {
    return expectText(fields, line, field, "", "an empty field");
}

/// The twenty fields of map text line `line`: a tab, then twenty fields each ending with a comma.
Failure readFields(std::string_view text, int line, Fields& fields) {
    if (text.empty()) return at(line, 1, "the line is empty; a map line is a tab and 20 fields");
    if (text.front() != '\t') return at(line, 1, "a map line starts with a tab, not " + quoted(text.substr(0, 1)));
    fields = pieces(text.substr(1), ',');
    const std::string_view rest = fields.back();
    fields.pop_back();
    const int count = static_cast<int>(fields.size());
    if (count > LINE_FIELDS || (count == LINE_FIELDS && !rest.empty())) {
        const std::string_view extra = count > LINE_FIELDS ? fields[LINE_FIELDS] : rest;
        return at(line, LINE_FIELDS + 1, "a map line has 20 fields; found one more, " + quoted(extra));
    }
    if (!rest.empty()) {
        return at(line, count + 1, "a map line ends with a comma; field " + std::to_string(count + 1) + ", " + quoted(rest) +
                                       ", has none");
    }
    if (count < LINE_FIELDS) {
        return at(line, count + 1,
                  "the line ends after " + counted(count, "field") +
                      "; a map line has 20 (were the empty fields at its end dropped?)");
    }
    return std::nullopt;
}

/// A value field: empty (no block) or a whole number MIN_VALUE to MAX_VALUE, into `value`.
Failure readValue(const Fields& fields, int line, int field, int& value) {
    const std::string_view text = fields[static_cast<size_t>(field - 1)];
    if (text.empty()) return std::nullopt;
    if (!isDigits(text)) return at(line, field, quoted(text) + " is not a whole number");
    const std::optional<int> number = wholeNumber(text);
    if (!number || *number < HundredMaps::MIN_VALUE || *number > HundredMaps::MAX_VALUE) {
        return at(line, field,
                  "value " + std::string(text) + " is out of range: a block's value is " +
                      std::to_string(HundredMaps::MIN_VALUE) + " to " + std::to_string(HundredMaps::MAX_VALUE));
    }
    value = *number;
    return std::nullopt;
}

const NoteField* noteAt(int field) {
    for (const NoteField& note : NOTE_FIELDS) {
        if (note.field == field) return &note;
    }
    return nullptr;
}

/// The fields after the values: empty, but where `notes` are wanted (the last text row) the four notes.
Failure readTail(const Fields& fields, int line, HundredMaps::Notes* notes) {
    for (int field = FIRST_COLUMN_FIELD + HundredMaps::COLUMNS; field <= LINE_FIELDS; ++field) {
        const NoteField* note = notes ? noteAt(field) : nullptr;
        if (!note) {
            if (Failure f = expectEmpty(fields, line, field)) return f;
            continue;
        }
        const std::string_view text = fields[static_cast<size_t>(field - 1)];
        const std::optional<int> number = wholeNumber(text);
        if (!number) {
            return at(line, field, std::string("expected the ") + note->name + " note, a whole number, found " + quoted(text));
        }
        notes->*note->member = *number;
    }
    return std::nullopt;
}

/// The header: an empty field, the column labels 0 to 10, the rest empty.
Failure readHeader(const Fields& fields, int line) {
    if (Failure f = expectEmpty(fields, line, 1)) return f;
    for (int col = 0; col < HundredMaps::COLUMNS; ++col) {
        if (Failure f = expectText(fields, line, FIRST_COLUMN_FIELD + col, std::to_string(col), "the column label")) {
            return f;
        }
    }
    return readTail(fields, line, nullptr);
}

/// Text row `textRow`: its label, its values into board row 8 − textRow, then its tail.
Failure readRow(const Fields& fields, int line, int textRow, HundredMaps::Map& map) {
    if (Failure f = expectText(fields, line, 1, std::to_string(textRow), "the row label")) return f;
    auto& boardRow = map.values[static_cast<size_t>(HundredMaps::ROWS - 1 - textRow)];
    for (int col = 0; col < HundredMaps::COLUMNS; ++col) {
        if (Failure f = readValue(fields, line, FIRST_COLUMN_FIELD + col, boardRow[static_cast<size_t>(col)])) return f;
    }
    return readTail(fields, line, textRow == HundredMaps::ROWS - 1 ? &map.notes : nullptr);
}

Failure readText(std::string_view text, HundredMaps::Map& map) {
    const Fields lines = pieces(text, '\n');
    if (!lines.front().empty()) return at(1, 1, "a map text starts with a line break, not with " + quoted(lines.front()));
    const int last = static_cast<int>(lines.size());
    if (last < 2 || lines.back() != "\t") {
        return at(last, 1, "a map text ends with a line break and a tab, not with " + quoted(lines.back()));
    }
    const int mapLines = last - 2;
    for (int i = 0; i < std::min(mapLines, MAP_LINES); ++i) {
        const int line = HEADER_LINE + i;
        Fields fields;
        if (Failure f = readFields(lines[static_cast<size_t>(line - 1)], line, fields)) return f;
        if (Failure f = i == 0 ? readHeader(fields, line) : readRow(fields, line, i - 1, map)) return f;
    }
    if (mapLines < MAP_LINES) {
        return at(HEADER_LINE + mapLines, 1,
                  "the map ends after " + counted(mapLines, "line") + "; it has 10, the header and text rows 0 to 8");
    }
    if (mapLines > MAP_LINES) return at(HEADER_LINE + MAP_LINES, 1, "the map has 10 lines; this is one more");
    return std::nullopt;
}

/// What the notes of `values` should say.
HundredMaps::Notes notesOf(const HundredMaps::Grid& values) {
    HundredMaps::Notes notes;
    for (const auto& row : values) {
        for (int value : row) {
            notes.sum += value;
            notes.blocks += value > 0 ? 1 : 0;
        }
    }
    notes.points = static_cast<int>(static_cast<float>(notes.sum) * GameParams::HIT_TO_POINT +
                                    static_cast<float>(notes.blocks) * GameParams::BLOCK_TO_POINT);
    notes.coins = static_cast<int>(static_cast<float>(notes.points) / GameParams::COIN_TO_POINT);
    return notes;
}

} // namespace

std::string HundredMaps::Error::describe(std::string_view file) const {
    return std::string(file) + ":" + std::to_string(line) + ":" + std::to_string(field) + ": " + message;
}

std::vector<std::string> HundredMaps::split(std::string_view text, char delimiter) {
    Fields fields = pieces(text, delimiter);
    if (fields.back().empty()) fields.pop_back();
    return {fields.begin(), fields.end()};
}

std::optional<HundredMaps::Map> HundredMaps::read(std::string_view text, Error* error) {
    Map map;
    Failure failure = readText(text, map);
    if (!failure) return map;
    if (error) *error = std::move(*failure);
    return std::nullopt;
}

std::optional<HundredMaps::Error> HundredMaps::check(std::string_view text) {
    Error error;
    const std::optional<Map> map = read(text, &error);
    if (!map) return error;
    const Notes wanted = notesOf(map->values);
    if (wanted.blocks == 0) return at(NOTES_LINE, BLOCKS_FIELD, "the map has no block; it needs one at least");
    for (const NoteField& note : NOTE_FIELDS) {
        const int written = map->notes.*note.member;
        const int value = wanted.*note.member;
        if (std::abs(written - value) <= note.tolerance) continue;
        std::string message = std::string("the ") + note.name + " note says " + std::to_string(written) +
                              "; the map's values give " + std::to_string(value);
        if (note.tolerance > 0) message += " (it may be " + std::to_string(note.tolerance) + " off)";
        return at(NOTES_LINE, note.field, message);
    }
    return std::nullopt;
}

int HundredMaps::hitsForValue(int value) {
    return std::max(1, value + engine::random_int(0, 2 * HIT_SPREAD) - HIT_SPREAD);
}
