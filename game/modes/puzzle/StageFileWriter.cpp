/*
 * Encodes stage grids as bytes: a count, a table of offsets, then one run-length record per stage.
 * Each record splits its cells into a list of types and a shorter list of values, and packs the
 * two separately with the same run finder.
 */
#include "modes/puzzle/StageFileWriter.hpp"

#include <cstdint>
#include <limits>

namespace {

using orbix::Map;

void putByte(std::string& out, unsigned byte) { out.push_back(static_cast<char>(static_cast<uint8_t>(byte))); }

void putInt32(std::string& out, int32_t value) {
    // Lowest byte first, so 258 becomes 2, 1, 0, 0. Shifting the unsigned copy brings in zeros for
    // negative values too.
    auto bits = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i, bits >>= 8) putByte(out, bits & 0xFFu);
}

/// Calls `emit(count, item)` for each run of equal neighbours of `items`, in order, each at most
/// `MAX_RUN` long.
template <class T, class Emit>
void forEachRun(const std::vector<T>& items, Emit emit) {
    // A run holds at least one item and its count fits a byte: 300 equal items give runs of 255
    // and 45.
    for (size_t start = 0; start < items.size();) {
        size_t end = start + 1;
        while (end < items.size() && end - start < StageFileWriter::MAX_RUN && items[end] == items[start]) ++end;
        emit(static_cast<unsigned>(end - start), items[start]);
        start = end;
    }
}

} // namespace

std::optional<std::string> StageFileWriter::record(const StageGrid& stage) {
    if (stage.rows.size() > static_cast<size_t>(Map::MAX_ROWS)) return std::nullopt;
    std::vector<uint8_t> types;
    std::vector<int32_t> values;
    for (const StageGrid::Row& row : stage.rows) {
        for (const StageGrid::Cell& cell : row) {
            types.push_back(cell.type);
            if (Map::isValueCode(cell.type)) values.push_back(cell.value);
        }
    }
    // Cells no type run reaches read as empty.
    while (!types.empty() && types.back() == Map::EMPTY) types.pop_back();

    std::string out;
    putByte(out, static_cast<unsigned>(stage.rows.size()));
    forEachRun(types, [&](unsigned count, uint8_t type) {
        putByte(out, count);
        putByte(out, type);
    });
    // No run has a count of 0, so this byte marks the end of the types. A stage of 3 empty rows is
    // just the bytes 3, 0.
    putByte(out, 0);
    forEachRun(values, [&](unsigned count, int32_t value) {
        putByte(out, count);
        putInt32(out, value);
    });
    return out;
}

std::optional<std::string> StageFileWriter::write(const std::vector<StageGrid>& stages) {
    constexpr auto MAX_OFFSET = static_cast<size_t>(std::numeric_limits<int32_t>::max());
    // Keeps the table itself within reach of an offset, as it takes 4 × (1 + stages) bytes.
    if (stages.size() >= MAX_OFFSET / 4) return std::nullopt;
    std::string table;
    std::string records;
    putInt32(table, static_cast<int32_t>(stages.size()));
    // Offsets count from the start of the file: with 3 stages the first record begins at byte 16.
    const size_t recordsStart = 4 * (1 + stages.size());
    for (const StageGrid& stage : stages) {
        std::optional<std::string> record = StageFileWriter::record(stage);
        if (!record || recordsStart + records.size() > MAX_OFFSET) return std::nullopt;
        putInt32(table, static_cast<int32_t>(recordsStart + records.size()));
        records += *record;
    }
    return table + records;
}
