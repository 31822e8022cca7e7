/*
 * Decodes one stage of a packed stage file into two parallel grids, one of type codes and one of
 * values. The constructor hands the bytes to decompression(), which takes the stage count and the
 * record's offset from the head of the file, then runs readTypes() and readValues() over one
 * shared Reader. That order is fixed: the type runs tell how many cells the value runs must cover
 * and which cells take a value. A failure at any step comes back as false, and the constructor
 * then empties the grids.
 */
#include "modes/puzzle/Map.hpp"

#include "engine/io/FileUtils.hpp"

#include <algorithm>
#include <string>

namespace orbix {

namespace {

/// Bytes of the stage count and of each offset-table entry.
constexpr int64_t HEAD_ENTRY_SIZE = 4;

// The path lives in a function-local static, so it is built on first use and shared by stageFile()
// and setStageFile().
std::string& chosenStageFile() {
    static std::string path = Map::FILE_NAME;
    return path;
}

std::string stageFileBytes() {
    return engine::FileUtils::getInstance()->getDataFromFile(Map::stageFile()).value_or(std::string());
}

// The caller must make sure that four bytes exist at `at`. The value is built unsigned from the
// highest byte down: 2C 01 00 00 gives 300.
int32_t littleEndianInt32(std::string_view bytes, size_t at) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
    return static_cast<int32_t>(value);
}

} // namespace

/// A read position in the bytes of a stage file; every read fails instead of passing their end.
class Map::Reader {
public:
    explicit Reader(std::string_view bytes) : _bytes(bytes) {}

    /// Moves to the absolute position `at`; false when it lies outside the bytes.
    bool seek(int64_t at) {
        if (at < 0 || at > static_cast<int64_t>(_bytes.size())) return false;
        _at = static_cast<size_t>(at);
        return true;
    }
    bool readByte(uint8_t& out) {
        // `_at` never passes the size, so this unsigned subtraction cannot wrap.
        if (_bytes.size() - _at < 1) return false;
        out = static_cast<uint8_t>(_bytes[_at++]);
        return true;
    }
    bool readInt32(int32_t& out) {
        if (_bytes.size() - _at < 4) return false;
        out = littleEndianInt32(_bytes, _at);
        _at += 4;
        return true;
    }

private:
    std::string_view _bytes;
    size_t _at = 0;
};

Map::Map(int stage) : Map(stage, stageFileBytes()) {}

const std::string& Map::stageFile() { return chosenStageFile(); }

void Map::setStageFile(std::string path) { chosenStageFile() = path.empty() ? std::string(FILE_NAME) : std::move(path); }

Map::Map(int stage, std::string_view bytes) : _level(stage) {
    _loaded = decompression(bytes);
    if (_loaded) return;
    // A decode that failed midway may have left rows or cells behind; `_level` keeps its value.
    _rows = 0;
    _blockTotal = 0;
    _levelTotal = 0;
    _types.clear();
    _values.clear();
}

int Map::stageCount() { return stageCount(stageFileBytes()); }

int Map::stageCount(std::string_view bytes) {
    if (bytes.size() < HEAD_ENTRY_SIZE) return 0;
    const int32_t count = littleEndianInt32(bytes, 0);
    // The sum is taken in 64 bits because a damaged count could overflow 32. A count of 3 needs 4
    // × (1 + 3) = 16 bytes.
    if (count < 0 || HEAD_ENTRY_SIZE * (1 + static_cast<int64_t>(count)) > static_cast<int64_t>(bytes.size())) return 0;
    return count;
}

bool Map::decompression(std::string_view bytes) {
    const int total = stageCount(bytes);
    if (total == 0 || _level < 0) return false;
    _level = std::min(_level, total - 1);
    _levelTotal = total;

    Reader in(bytes);
    int32_t offset = 0;
    uint8_t rows = 0;
    // The offsets follow the count, so stage 2 has its offset at byte 4 × (1 + 2) = 12.
    if (!in.seek(HEAD_ENTRY_SIZE * (1 + static_cast<int64_t>(_level))) || !in.readInt32(offset) || !in.seek(offset) ||
        !in.readByte(rows)) {
        return false;
    }
    _rows = rows;
    _types.assign(static_cast<size_t>(_rows) * COLUMNS, EMPTY);
    _values.assign(_types.size(), 0);

    int64_t valueCells = 0;
    if (!readTypes(in, valueCells) || !readValues(in, valueCells)) return false;
    _blockTotal = countBlocks();
    return _blockTotal > 0;
}

bool Map::readTypes(Reader& in, int64_t& valueCells) {
    size_t fill = 0;
    for (;;) {
        uint8_t count = 0;
        uint8_t code = 0;
        if (!in.readByte(count)) return false;
        if (count == 0) return true;
        if (!in.readByte(code)) return false;
        // Past the last row the rest of the run is dropped; the value runs still cover it.
        const size_t end = std::min(fill + count, _types.size());
        std::fill(_types.begin() + static_cast<std::ptrdiff_t>(fill), _types.begin() + static_cast<std::ptrdiff_t>(end), code);
        fill = end;
        if (isValueCode(code)) valueCells += count;
    }
}

bool Map::readValues(Reader& in, int64_t valueCells) {
    size_t fill = 0;
    while (valueCells > 0) {
        uint8_t count = 0;
        int32_t value = 0;
        if (!in.readByte(count) || !in.readInt32(value) || count == 0) return false;
        // A run skips cells that carry no value: over the codes 1, 0, 12 a run of 2 gives its
        // value to the first and third cells.
        for (int left = count; left > 0 && fill < _types.size(); ++fill) {
            if (!isValueCode(_types[fill])) continue;
            _values[fill] = value;
            --left;
        }
        valueCells -= count;
    }
    return true;
}

int Map::countBlocks() const {
    int blocks = 0;
    for (size_t cell = 0; cell < _types.size(); ++cell) {
        if (isBlockCode(_types[cell]) && _values[cell] >= 1) ++blocks;
    }
    return blocks;
}

} // namespace orbix
