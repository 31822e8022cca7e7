/*
 * Writes a binary stage file back as source text. Each stage is decoded through `Map`, its cells
 * are turned into tokens from the last row down to row 0, and the tokens are padded into columns
 * under a numbered stage line. The first problem ends the whole print: the result then holds an
 * error and no text, even if earlier stages were fine.
 */
#include "StagePrinter.hpp"

#include "StageSource.hpp"
#include "StageTokens.hpp"

#include "modes/puzzle/Map.hpp"

#include <algorithm>
#include <vector>

namespace stagec {

namespace {

using orbix::Map;

using TokenRow = std::vector<std::string>;

/// The rows of a stage as tokens, its last row first; `error` names the first cell no token writes.
std::optional<std::vector<TokenRow>> tokenRowsOf(const Map& map, std::string& error) {
    std::vector<TokenRow> rows;
    // The source parser reverses the rows it reads, so printing the highest row first brings each
    // row back to its own index when compiled.
    for (int row = map.Row() - 1; row >= 0; --row) {
        // The reference stays valid while the row is filled, since `rows` grows again only at the
        // next pass.
        TokenRow& tokens = rows.emplace_back();
        for (int col = 0; col < Map::COLUMNS; ++col) {
            const StageGrid::Cell cell{static_cast<uint8_t>(map.GetType(row, col)), map.GetValue(row, col)};
            std::optional<std::string> token = tokenOfCell(cell);
            if (!token) {
                error = "row " + std::to_string(row) + ", column " + std::to_string(col) + " holds code " +
                        std::to_string(cell.type) + " with value " + std::to_string(cell.value) +
                        ", which no source token writes";
                return std::nullopt;
            }
            tokens.push_back(std::move(*token));
        }
    }
    return rows;
}

/// The rows with their cells in columns as wide as the widest token.
std::string alignedRows(const std::vector<TokenRow>& rows) {
    size_t width = 1;
    for (const TokenRow& row : rows) {
        for (const std::string& token : row) width = std::max(width, token.size());
    }
    std::string text;
    for (const TokenRow& row : rows) {
        std::string line;
        // With a widest token of 3 characters a one-character token gets 3 spaces and the widest
        // gets 1. As `width` is the maximum over the same rows, the unsigned subtraction cannot
        // wrap.
        for (const std::string& token : row) line += token + std::string(width + 1 - token.size(), ' ');
        line.erase(line.find_last_not_of(' ') + 1);
        text += line + "\n";
    }
    return text;
}

} // namespace

PrintedStages printStageFile(std::string_view bytes) {
    const int count = Map::stageCount(bytes);
    if (count == 0) return {std::nullopt, "no stage file: the stage count or its offset table is damaged"};
    std::string text = "# " + std::to_string(count) + (count == 1 ? " stage" : " stages") + ", printed by stagec --print\n";
    for (int stage = 0; stage < count; ++stage) {
        const std::string name = "stage " + std::to_string(stage + 1);
        const Map map(stage, bytes);
        if (!map.IsLoaded()) return {std::nullopt, name + " cannot be read"};
        // The parser refuses a stage below `MIN_ROWS`, so text printed for one could not be
        // compiled again.
        if (map.Row() < MIN_ROWS) return {std::nullopt, name + " has " + std::to_string(map.Row()) + " rows; a source has 8 to 255"};
        std::string error;
        std::optional<std::vector<TokenRow>> rows = tokenRowsOf(map, error);
        if (!rows) return {std::nullopt, name + ": " + error};
        text += "\n" + name + "\n" + alignedRows(*rows);
    }
    return {std::move(text), {}};
}

} // namespace stagec
