#pragma once

#include "modes/puzzle/StageGrid.hpp"

#include <cstdint>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

// Stage-file bytes written by hand, for tests that need a file no writer would make.
class StageBytes {
public:
    StageBytes& byte(unsigned value) {
        _bytes.push_back(static_cast<char>(static_cast<uint8_t>(value)));
        return *this;
    }
    StageBytes& bytes(std::initializer_list<unsigned> values) {
        for (unsigned value : values) byte(value);
        return *this;
    }
    StageBytes& int32(int32_t value) {
        auto bits = static_cast<uint32_t>(value);
        for (int i = 0; i < 4; ++i, bits >>= 8) byte(bits & 0xFFu);
        return *this;
    }
    // A value run: count, then the 32-bit value.
    StageBytes& valueRun(unsigned count, int32_t value) { return byte(count).int32(value); }
    const std::string& str() const { return _bytes; }
    size_t size() const { return _bytes.size(); }

    // A stage file of the given records, laid out one after the other behind the offset table.
    static std::string file(const std::vector<std::string>& records) {
        StageBytes head;
        head.int32(static_cast<int32_t>(records.size()));
        size_t offset = 4 * (1 + records.size());
        for (const std::string& record : records) {
            head.int32(static_cast<int32_t>(offset));
            offset += record.size();
        }
        std::string out = head.str();
        for (const std::string& record : records) out += record;
        return out;
    }

private:
    std::string _bytes;
};

// A random stage of `rows` rows. Half the cells repeat the cell before (long runs, across rows);
// the others are empty a third of the time, else any code 1–15 or now and then one above 15.
// Half the values repeat the value before, so value runs cross cells of other kinds; the others
// include 0 and negative ones. Cells whose code carries no value hold 0, as the reader gives them.
inline StageGrid randomStageGrid(std::mt19937& random, int rows) {
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_int_distribution<int> code(1, 15);
    std::uniform_int_distribution<int> highCode(16, 255);
    std::uniform_int_distribution<int32_t> value(-3, 99'999);
    StageGrid grid;
    grid.rows.resize(static_cast<size_t>(rows));
    uint8_t type = 0;
    int32_t lastValue = 1;
    for (StageGrid::Row& row : grid.rows) {
        for (StageGrid::Cell& cell : row) {
            if (percent(random) >= 50) {
                const int roll = percent(random);
                type = static_cast<uint8_t>(roll < 33 ? 0 : roll < 95 ? code(random) : highCode(random));
            }
            cell.type = type;
            if (!orbix::Map::isValueCode(type)) continue;
            if (percent(random) >= 50) lastValue = percent(random) < 20 ? value(random) % 3 : value(random);
            cell.value = lastValue;
        }
    }
    return grid;
}
