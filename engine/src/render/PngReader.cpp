#include "PngReader.hpp"

#include "engine/render/PictureFormat.hpp"

#include <libdeflate.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace engine {

namespace {

constexpr std::string_view SIGNATURE("\x89PNG\r\n\x1a\n", 8);
// Length, type and checksum around a chunk's data, bytes.
constexpr size_t CHUNK_OVERHEAD = 12;
constexpr size_t HEADER_LENGTH = 13;
constexpr uint8_t COLOR_RGB = 2;
constexpr uint8_t COLOR_RGBA = 6;
// The most deflate can shrink data (258 bytes a copy of 2 bits at best, rounded up).
constexpr size_t MAX_INFLATE_RATIO = 1032;

enum Filter : uint8_t { NONE = 0, SUB = 1, UP = 2, AVERAGE = 3, PAETH = 4 };

uint32_t readBig(const char* p) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return (uint32_t(u[0]) << 24) | (uint32_t(u[1]) << 16) | (uint32_t(u[2]) << 8) | uint32_t(u[3]);
}

struct Chunk {
    std::string_view type;
    std::string_view data;
    std::string_view checked; // type and data: what the checksum covers
    uint32_t checksum = 0;
    size_t end = 0;           // offset just past the chunk
};

// The chunk at `offset` of `bytes`, or nothing when it runs past the end.
std::optional<Chunk> chunkAt(std::string_view bytes, size_t offset) {
    if (bytes.size() - offset < CHUNK_OVERHEAD) return std::nullopt;
    const uint32_t length = readBig(bytes.data() + offset);
    if (length > bytes.size() - offset - CHUNK_OVERHEAD) return std::nullopt;
    Chunk chunk;
    chunk.checked = bytes.substr(offset + 4, 4 + length);
    chunk.type = chunk.checked.substr(0, 4);
    chunk.data = chunk.checked.substr(4);
    chunk.checksum = readBig(bytes.data() + offset + 8 + length);
    chunk.end = offset + CHUNK_OVERHEAD + length;
    return chunk;
}

struct Header {
    int width = 0;
    int height = 0;
    uint8_t bitDepth = 0;
    uint8_t colorType = 0;
    uint8_t interlace = 0;

    bool plain() const { return bitDepth == 8 && interlace == 0 && (colorType == COLOR_RGB || colorType == COLOR_RGBA); }
    size_t bytesPerPixel() const { return colorType == COLOR_RGBA ? 4 : 3; }
};

// The picture header in `chunk`, or nothing when it is not one the format allows.
std::optional<Header> readHeader(const Chunk& chunk) {
    if (chunk.type != "IHDR" || chunk.data.size() != HEADER_LENGTH) return std::nullopt;
    const uint32_t width = readBig(chunk.data.data());
    const uint32_t height = readBig(chunk.data.data() + 4);
    const auto* rest = reinterpret_cast<const unsigned char*>(chunk.data.data() + 8);
    if (width == 0 || height == 0 || width > PngReader::MAX_SIDE || height > PngReader::MAX_SIDE) return std::nullopt;
    // Compression and filter method 0 are the only ones there are; interlacing is none or Adam7.
    if (rest[2] != 0 || rest[3] != 0 || rest[4] > 1) return std::nullopt;
    return Header{static_cast<int>(width), static_cast<int>(height), rest[0], rest[1], rest[4]};
}

std::string_view afterSignature(std::string_view bytes) { return bytes.substr(SIGNATURE.size()); }

// The one of `left`, `above` and `upperLeft` nearest to left + above - upperLeft (ties in that order).
inline int paeth(int left, int above, int upperLeft) {
    const int toLeft = std::abs(above - upperLeft);
    const int toAbove = std::abs(left - upperLeft);
    const int toUpperLeft = std::abs(left + above - 2 * upperLeft);
    const int nearer = toAbove <= toUpperLeft ? above : upperLeft;
    return toLeft <= toAbove && toLeft <= toUpperLeft ? left : nearer;
}

// The sums of the bytes of `a` and `b`, each modulo 256 (eight bytes at once, or four).
template <typename Word>
inline Word addBytes(Word a, Word b) {
    constexpr Word HIGH_BITS = static_cast<Word>(0x8080808080808080ull);
    return ((a & ~HIGH_BITS) + (b & ~HIGH_BITS)) ^ ((a ^ b) & HIGH_BITS);
}

// Undoes the filter of one row of `rowBytes` bytes from `raw` into `out`, with `prior` the row
// above (already unfiltered; zeros for the first row) and pixels of BPP bytes. The three never overlap.
template <size_t BPP>
bool unfilterRow(uint8_t filter, const uint8_t* __restrict raw, uint8_t* __restrict out,
                 const uint8_t* __restrict prior, size_t rowBytes) {
    switch (filter) {
    case NONE:
        std::memcpy(out, raw, rowBytes);
        return true;
    case SUB:
        if constexpr (BPP == 4) {
            // A pixel at a time: each byte adds the same byte of the pixel on its left.
            uint32_t left = 0;
            for (size_t i = 0; i < rowBytes; i += 4) {
                uint32_t pixel;
                std::memcpy(&pixel, raw + i, 4);
                left = addBytes<uint32_t>(pixel, left);
                std::memcpy(out + i, &left, 4);
            }
        } else {
            std::memcpy(out, raw, BPP);
            for (size_t i = BPP; i < rowBytes; ++i) out[i] = static_cast<uint8_t>(raw[i] + out[i - BPP]);
        }
        return true;
    case UP: {
        size_t i = 0;
        for (; i + 8 <= rowBytes; i += 8) {
            uint64_t below, above;
            std::memcpy(&below, raw + i, 8);
            std::memcpy(&above, prior + i, 8);
            const uint64_t sum = addBytes(below, above);
            std::memcpy(out + i, &sum, 8);
        }
        for (; i < rowBytes; ++i) out[i] = static_cast<uint8_t>(raw[i] + prior[i]);
        return true;
    }
    case AVERAGE:
        for (size_t i = 0; i < BPP; ++i) out[i] = static_cast<uint8_t>(raw[i] + prior[i] / 2);
        for (size_t i = BPP; i < rowBytes; ++i) {
            out[i] = static_cast<uint8_t>(raw[i] + ((unsigned(out[i - BPP]) + prior[i]) >> 1));
        }
        return true;
    case PAETH:
        for (size_t i = 0; i < BPP; ++i) out[i] = static_cast<uint8_t>(raw[i] + prior[i]);
        for (size_t i = BPP; i < rowBytes; ++i) {
            out[i] = static_cast<uint8_t>(raw[i] + paeth(out[i - BPP], prior[i], prior[i - BPP]));
        }
        return true;
    default:
        return false;
    }
}

// The rows inflated into `buffer` (each a filter byte and `rowBytes` bytes) unfiltered and packed
// one after the other from the start of the buffer. Each row is unfiltered into a small buffer of
// its own, then moved to its place (a little before where it was read). False on an unknown filter.
template <size_t BPP>
bool unfilterAndPack(std::vector<uint8_t>& buffer, size_t rowBytes, size_t rows) {
    std::vector<uint8_t> row(rowBytes);
    const std::vector<uint8_t> zeros(rowBytes, 0); // the row above the first
    uint8_t* base = buffer.data();
    for (size_t y = 0; y < rows; ++y) {
        const uint8_t* raw = base + y * (rowBytes + 1);
        uint8_t* packed = base + y * rowBytes;
        const uint8_t* prior = y > 0 ? packed - rowBytes : zeros.data();
        if (!unfilterRow<BPP>(raw[0], raw + 1, row.data(), prior, rowBytes)) return false;
        std::memmove(packed, row.data(), rowBytes);
    }
    buffer.resize(rowBytes * rows);
    return true;
}

// Packed RGB rows widened, in place, to RGBA with full alpha.
void widenToRgba(std::vector<uint8_t>& pixels, size_t count) {
    pixels.resize(count * 4);
    for (size_t i = count; i-- > 0;) {
        pixels[i * 4 + 3] = 255;
        pixels[i * 4 + 2] = pixels[i * 3 + 2];
        pixels[i * 4 + 1] = pixels[i * 3 + 1];
        pixels[i * 4 + 0] = pixels[i * 3 + 0];
    }
}

struct DecompressorDeleter {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

} // namespace

bool PngReader::isPng(std::string_view bytes) { return bytes.substr(0, SIGNATURE.size()) == SIGNATURE; }

bool PngReader::isPlain(std::string_view bytes) {
    if (!isPng(bytes)) return false;
    std::optional<Chunk> first = chunkAt(afterSignature(bytes), 0);
    std::optional<Header> header = first ? readHeader(*first) : std::nullopt;
    return header && header->plain();
}

std::optional<PngReader::Layout> PngReader::inspect(std::string_view bytes, std::string& problem) {
    if (!isPng(bytes)) {
        problem = "not a PNG file";
        return std::nullopt;
    }
    const std::string_view chunks = afterSignature(bytes);
    std::optional<Header> header;
    Layout layout;
    bool imageData = false;
    for (size_t offset = 0;;) {
        std::optional<Chunk> chunk = chunkAt(chunks, offset);
        if (!chunk) {
            problem = "the file is cut short";
            return std::nullopt;
        }
        const auto* checked = reinterpret_cast<const unsigned char*>(chunk->checked.data());
        if (libdeflate_crc32(0, checked, chunk->checked.size()) != chunk->checksum) {
            problem = "the " + std::string(chunk->type) + " chunk is damaged";
            return std::nullopt;
        }
        if (offset == 0 && !(header = readHeader(*chunk))) {
            problem = "no valid picture header";
            return std::nullopt;
        }
        if (chunk->type == "IEND") break;
        imageData = imageData || chunk->type == "IDAT";
        layout.premultiplied = layout.premultiplied || chunk->type == PictureFormat::PREMULTIPLIED_CHUNK;
        offset = chunk->end;
    }
    if (!imageData) {
        problem = "no image data";
        return std::nullopt;
    }
    layout.width = header->width;
    layout.height = header->height;
    layout.plain = header->plain();
    return layout;
}

std::optional<Image> PngReader::decode(std::string_view bytes) {
    if (!isPng(bytes)) return std::nullopt;
    const std::string_view chunks = afterSignature(bytes);
    std::optional<Header> header;
    std::string_view firstData;
    std::string joinedData; // only when the image data is split over several chunks
    bool premultiplied = false;
    for (size_t offset = 0;;) {
        std::optional<Chunk> chunk = chunkAt(chunks, offset);
        if (!chunk) return std::nullopt;
        if (offset == 0 && !(header = readHeader(*chunk))) return std::nullopt;
        if (chunk->type == "IEND") break;
        if (chunk->type == "IDAT") {
            if (firstData.empty() && joinedData.empty()) {
                firstData = chunk->data;
            } else {
                if (joinedData.empty()) joinedData = firstData;
                joinedData += chunk->data;
            }
        }
        premultiplied = premultiplied || chunk->type == PictureFormat::PREMULTIPLIED_CHUNK;
        offset = chunk->end;
    }
    if (!header || !header->plain()) return std::nullopt;
    const std::string_view data = joinedData.empty() ? firstData : std::string_view(joinedData);

    const size_t bpp = header->bytesPerPixel();
    const size_t rowBytes = static_cast<size_t>(header->width) * bpp;
    const size_t rows = static_cast<size_t>(header->height);
    // Deflate never shrinks data more than about a thousandfold: a header asking for more pixels
    // than its data could hold is damaged, and nothing is allocated for it.
    if (rows * (rowBytes + 1) / MAX_INFLATE_RATIO > data.size()) return std::nullopt;
    std::vector<uint8_t> pixels(rows * (rowBytes + 1));
    std::unique_ptr<libdeflate_decompressor, DecompressorDeleter> inflater(libdeflate_alloc_decompressor());
    if (!inflater) return std::nullopt;
    // Bytes after the end of the compressed stream are let be, as other readers do.
    size_t consumed = 0;
    size_t inflated = 0;
    if (libdeflate_zlib_decompress_ex(inflater.get(), data.data(), data.size(), pixels.data(), pixels.size(),
                                      &consumed, &inflated) != LIBDEFLATE_SUCCESS ||
        inflated != pixels.size()) {
        return std::nullopt;
    }
    const bool unfiltered =
        bpp == 4 ? unfilterAndPack<4>(pixels, rowBytes, rows) : unfilterAndPack<3>(pixels, rowBytes, rows);
    if (!unfiltered) return std::nullopt;
    if (bpp == 3) widenToRgba(pixels, static_cast<size_t>(header->width) * rows);

    Image image;
    image.width = header->width;
    image.height = header->height;
    image.pixels = std::move(pixels);
    image.premultiplied = premultiplied;
    return image;
}

} // namespace engine
