/*
 * Decodes a binary property list held in memory into a Value tree. Reader checks the header and
 * trailer first, which yield the field widths, the object count, the root's index and the offset
 * table. From the root, object() turns a reference into an offset, picks a decoder by the marker's
 * high nibble, and array() and dict() call back into it for their children. A budget shared by the
 * whole walk and a depth limit bound the work. A failure in a child makes its parents fail too, so
 * no partial tree is returned.
 */
#include "engine/io/BinaryPropertyList.hpp"

#include "engine/io/PropertyList.hpp"

#include <cstdint>
#include <cstring>
#include <vector>

namespace engine {

namespace {

constexpr std::string_view MAGIC = "bplist00";
constexpr size_t TRAILER_SIZE = 32;
// Shared objects may appear many times in the result; the result may cost at most this many
// times the input (plus a floor), counting one per value and one per byte of text.
constexpr size_t EXPANSION_FACTOR = 64;
constexpr size_t EXPANSION_FLOOR = 1 << 20;

enum Marker : uint8_t {
    SIMPLE = 0x0,
    INTEGER = 0x1,
    REAL = 0x2,
    DATE = 0x3,
    DATA = 0x4,
    ASCII = 0x5,
    UTF16 = 0x6,
    UID = 0x8,
    ARRAY = 0xA,
    SET = 0xC,
    DICT = 0xD,
};

// Expects a code point that is not a surrogate; utf16() replaces those beforehand. U+20AC takes
// the three-byte branch and gives E2 82 AC.
void appendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

class Reader {
public:
    // Keeps a view, so the caller's bytes must outlive the reader. An input of 1,000 bytes gets
    // 64,000 + 1,048,576 = 1,112,576 units to spend.
    explicit Reader(std::string_view bytes)
        : _bytes(bytes), _budget(bytes.size() * EXPANSION_FACTOR + EXPANSION_FLOOR) {}

    std::optional<Value> read() {
        if (!readTrailer()) return std::nullopt;
        return object(_top, 0);
    }

private:
    // Big-endian unsigned integer of `size` bytes (1..8) at `at`; nothing when it does not
    // end before `end`.
    std::optional<uint64_t> number(uint64_t at, uint64_t size, uint64_t end) const {
        // Testing at > end first keeps end - at from wrapping, and comparing against that
        // difference avoids an overflow in at + size.
        if (size < 1 || size > 8 || at > end || size > end - at) return std::nullopt;
        uint64_t v = 0;
        // Without the cast to uint8_t, a byte such as 0xFF could be sign-extended and overwrite
        // the higher bytes already gathered.
        for (uint64_t i = 0; i < size; ++i) v = (v << 8) | static_cast<uint8_t>(_bytes[at + i]);
        return v;
    }

    bool readTrailer() {
        // The size test must come first: below 40 bytes the header and trailer would overlap or
        // the subtraction for the trailer's start would wrap.
        if (_bytes.size() < MAGIC.size() + TRAILER_SIZE || _bytes.substr(0, MAGIC.size()) != MAGIC) return false;
        uint64_t trailer = _bytes.size() - TRAILER_SIZE;
        uint64_t end = _bytes.size();
        auto offsetSize = number(trailer + 6, 1, end), refSize = number(trailer + 7, 1, end);
        auto count = number(trailer + 8, 8, end), top = number(trailer + 16, 8, end);
        auto table = number(trailer + 24, 8, end);
        if (!offsetSize || !refSize || !count || !top || !table) return false;
        // The widths serve as divisors from here on, so zero must be ruled out now. The count is
        // then checked by division, since multiplying could overflow: with the table at 80, the
        // trailer at 100 and 2-byte offsets, at most 10 objects are accepted.
        if (*offsetSize < 1 || *offsetSize > 8 || *refSize < 1 || *refSize > 8) return false;
        // The offset table lies between the header and the trailer.
        if (*table < MAGIC.size() || *table > trailer || *count == 0 || *count > (trailer - *table) / *offsetSize) {
            return false;
        }
        _offsetSize = *offsetSize;
        _refSize = *refSize;
        _count = *count;
        _top = *top;
        _table = *table;
        return _top < _count;
    }

    // The product cannot overflow, because readTrailer() has shown that _count offsets fit in the
    // file. An accepted offset lies between the header and the table, which lets object() read the
    // marker byte there without another check.
    std::optional<uint64_t> offsetOf(uint64_t ref) const {
        if (ref >= _count) return std::nullopt;
        auto offset = number(_table + ref * _offsetSize, _offsetSize, _bytes.size() - TRAILER_SIZE);
        if (!offset || *offset < MAGIC.size() || *offset >= _table) return std::nullopt;
        return offset;
    }

    // Object bytes: they end where the offset table begins.
    std::optional<uint64_t> content(uint64_t at, uint64_t size) const { return number(at, size, _table); }

    bool spend(size_t cost) {
        if (cost > _budget) return false;
        _budget -= cost;
        return true;
    }

    // The length of a variable-size object: the marker's low nibble, or an integer object after it.
    std::optional<uint64_t> length(uint64_t& at, uint8_t info) const {
        // Nibbles 0 to 14 are the length itself, while 15 announces an integer object. For the
        // bytes 5F 10 14 the integer marker 10 means one byte, the length is 0x14 = 20, and `at`
        // moves on by 2 to the first content byte. Integers wider than 8 bytes are refused by
        // number().
        if (info != 0xF) return info;
        auto marker = content(at, 1);
        if (!marker || (*marker >> 4) != INTEGER) return std::nullopt;
        uint64_t size = uint64_t(1) << (*marker & 0xF);
        auto v = content(at + 1, size);
        if (!v) return std::nullopt;
        at += 1 + size;
        return v;
    }

    // `count` items of `width` bytes each starting at `at` fit before the offset table.
    bool fits(uint64_t at, uint64_t count, uint64_t width) const {
        return at <= _table && count <= (_table - at) / width;
    }

    // The depth limit also ends containers that refer back to themselves. Each visit costs one
    // unit, so an object shared by many parents is paid for every time it is decoded.
    std::optional<Value> object(uint64_t ref, int depth) {
        if (depth > PropertyList::MAX_DEPTH || !spend(1)) return std::nullopt;
        auto offset = offsetOf(ref);
        if (!offset) return std::nullopt;
        uint64_t at = *offset;
        uint8_t marker = static_cast<uint8_t>(_bytes[at++]);
        uint8_t type = marker >> 4, info = marker & 0xF;
        switch (type) {
        case SIMPLE:
            // Simple values other than false (8) and true (9) become null, which array() and
            // dict() leave out, as they do for dates, UIDs and sets.
            if (info == 0x8 || info == 0x9) return Value(info == 0x9);
            return Value();
        case INTEGER: return integer(at, info);
        case REAL: return real(at, info);
        case DATE: return Value();
        case DATA:
        case ASCII: {
            auto size = length(at, info);
            // length() has already moved `at` past any separate length field. The size is checked
            // against the table before it is charged, and both happen before the text is copied.
            if (!size || !fits(at, *size, 1) || !spend(*size)) return std::nullopt;
            return Value(std::string(_bytes.substr(at, *size)));
        }
        case UTF16: return utf16(at, info);
        case UID:
        case SET: return Value();
        case ARRAY: return array(at, info, depth);
        case DICT: return dict(at, info, depth);
        default: return std::nullopt;
        }
    }

    std::optional<Value> integer(uint64_t at, uint8_t info) const {
        if (info > 4) return std::nullopt;
        // 16-byte integers hold values above the signed range; their low 8 bytes are kept.
        uint64_t size = uint64_t(1) << info;
        auto v = size == 16 ? content(at + 8, 8) : content(at, size);
        if (!v) return std::nullopt;
        // One, two and four byte integers are zero-extended, so a single byte FF gives 255,
        // whereas eight bytes of FF give -1.
        return Value(static_cast<long long>(static_cast<int64_t>(*v)));
    }

    std::optional<Value> real(uint64_t at, uint8_t info) const {
        // Only 4-byte (info 2) and 8-byte (info 3) reals are accepted; number() has already put
        // the bits in host order for the memcpy.
        auto bits = (info == 2 || info == 3) ? content(at, uint64_t(1) << info) : std::nullopt;
        if (!bits) return std::nullopt;
        if (info == 2) {
            uint32_t b32 = static_cast<uint32_t>(*bits);
            float f;
            std::memcpy(&f, &b32, sizeof f);
            return Value(static_cast<double>(f));
        }
        double d;
        std::memcpy(&d, &*bits, sizeof d);
        return Value(d);
    }

    std::optional<Value> utf16(uint64_t at, uint8_t info) {
        auto units = length(at, info);
        // A 16-bit unit becomes at most 3 bytes of UTF-8, and a pair becomes 4, so three per unit
        // covers the worst case. fits() runs first and keeps the multiplication from overflowing.
        if (!units || !fits(at, *units, 2) || !spend(*units * 3)) return std::nullopt;
        std::string text;
        for (uint64_t i = 0; i < *units; ++i) {
            uint32_t unit = static_cast<uint32_t>(*content(at + 2 * i, 2));
            if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < *units) {
                uint32_t low = static_cast<uint32_t>(*content(at + 2 * (i + 1), 2));
                if (low >= 0xDC00 && low < 0xE000) {
                    // The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600. The extra
                    // ++i skips the low half just used.
                    appendUtf8(text, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                    ++i;
                    continue;
                }
            }
            // A surrogate without its partner becomes U+FFFD, and the unit after it is still
            // decoded on its own.
            appendUtf8(text, (unit >= 0xD800 && unit < 0xE000) ? 0xFFFD : unit);
        }
        return Value(std::move(text));
    }

    std::optional<uint64_t> refAt(uint64_t at, uint64_t index) const {
        return content(at + index * _refSize, _refSize);
    }

    std::optional<Value> array(uint64_t at, uint8_t info, int depth) {
        auto count = length(at, info);
        // Once the references are known to fit, refAt() cannot come back empty, which is what
        // permits the unchecked dereference in the loop.
        if (!count || !fits(at, *count, _refSize)) return std::nullopt;
        ValueVector items;
        for (uint64_t i = 0; i < *count; ++i) {
            auto item = object(*refAt(at, i), depth + 1);
            if (!item) return std::nullopt;
            // Null items are skipped, so later items move down and indexes may differ from those
            // in the file.
            if (!item->isNull()) items.push_back(std::move(*item));
        }
        return Value(std::move(items));
    }

    std::optional<Value> dict(uint64_t at, uint8_t info, int depth) {
        auto count = length(at, info);
        // All key references come first, then all value references: with 3 entries, key 0 pairs
        // with reference 3. The first limit keeps the doubled count from wrapping.
        if (!count || *count > UINT64_MAX / 2 || !fits(at, *count * 2, _refSize)) return std::nullopt;
        ValueMap map;
        for (uint64_t i = 0; i < *count; ++i) {
            auto key = object(*refAt(at, i), depth + 1);
            if (!key || key->getType() != Value::Type::STRING) return std::nullopt;
            auto item = object(*refAt(at, *count + i), depth + 1);
            if (!item) return std::nullopt;
            // For a repeated key the last non-null value wins. An entry dropped here has still
            // been decoded, so a malformed value under an unwritable key fails the whole
            // dictionary.
            if (!item->isNull() && PropertyList::isWritableKey(key->asString())) map[key->asString()] = std::move(*item);
        }
        return Value(std::move(map));
    }

    std::string_view _bytes;
    size_t _budget;
    uint64_t _offsetSize = 0, _refSize = 0, _count = 0, _top = 0, _table = 0;
};

} // namespace

bool BinaryPropertyList::looksBinary(std::string_view bytes) {
    return bytes.substr(0, MAGIC.size()) == MAGIC;
}

std::optional<Value> BinaryPropertyList::parse(std::string_view bytes) {
    return Reader(bytes).read();
}

} // namespace engine
