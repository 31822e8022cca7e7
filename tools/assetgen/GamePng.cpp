#include "GamePng.hpp"

#include "engine/render/PictureFormat.hpp"

#include <libdeflate.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>

namespace assetgen {

namespace {

// Compression level of the image data: libdeflate's strongest that keeps the build quick.
constexpr int COMPRESSION_LEVEL = 9;
constexpr size_t BYTES_PER_PIXEL = 4;

enum Filter : unsigned char { NONE = 0, SUB = 1, UP = 2 };

// A straight channel from cairo's premultiplied `c` under alpha `a` (> 0), as cairo's PNG writer
// rounds it; the engine premultiplies what a plain PNG would hold, so the game's pixels start here.
unsigned char straightAsCairoWrites(uint32_t c, uint32_t a) { return static_cast<unsigned char>((c * 255 + a / 2) / a); }

// One row of `image` as the engine holds it: RGBA, premultiplied by the engine's rule.
void gameRow(const Image& image, int y, unsigned char* out) {
    for (int x = 0; x < image.width; ++x, out += BYTES_PER_PIXEL) {
        const uint32_t p = image.at(x, y);
        const uint32_t a = p >> 24;
        if (a == 0) {
            out[0] = out[1] = out[2] = out[3] = 0;
            continue;
        }
        for (int channel = 0; channel < 3; ++channel) {
            const uint32_t premultiplied = (p >> (16 - 8 * channel)) & 0xFFu;
            out[channel] = engine::PictureFormat::premultiply(straightAsCairoWrites(premultiplied, a), a);
        }
        out[3] = static_cast<unsigned char>(a);
    }
}

// `row` filtered with `filter` against `prior` (the row above, zeros for the first) into `out`.
void filterRow(Filter filter, const unsigned char* row, const unsigned char* prior, size_t bytes, unsigned char* out) {
    for (size_t i = 0; i < bytes; ++i) {
        const unsigned char left = i >= BYTES_PER_PIXEL ? row[i - BYTES_PER_PIXEL] : 0;
        const unsigned char base = filter == SUB ? left : filter == UP ? prior[i] : 0;
        out[i] = static_cast<unsigned char>(row[i] - base);
    }
}

// How well filtered bytes compress, roughly: the sum of their distances from zero.
long cost(const unsigned char* filtered, size_t bytes) {
    long sum = 0;
    for (size_t i = 0; i < bytes; ++i) sum += std::abs(static_cast<signed char>(filtered[i]));
    return sum;
}

// The picture's rows, each behind the filter byte of the filter that suits it best.
std::vector<unsigned char> filteredRows(const Image& image) {
    const size_t rowBytes = static_cast<size_t>(image.width) * BYTES_PER_PIXEL;
    std::vector<unsigned char> rows((rowBytes + 1) * image.height);
    std::vector<unsigned char> prior(rowBytes, 0), current(rowBytes), trial(rowBytes);
    for (int y = 0; y < image.height; ++y) {
        gameRow(image, y, current.data());
        unsigned char* out = rows.data() + (rowBytes + 1) * y;
        long best = -1;
        for (Filter filter : {NONE, SUB, UP}) {
            filterRow(filter, current.data(), prior.data(), rowBytes, trial.data());
            const long c = cost(trial.data(), rowBytes);
            if (best >= 0 && c >= best) continue;
            best = c;
            out[0] = filter;
            std::copy(trial.begin(), trial.end(), out + 1);
        }
        prior.swap(current);
    }
    return rows;
}

void putBig(std::vector<unsigned char>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(value >> shift));
}

void putChunk(std::vector<unsigned char>& out, const char* type, const unsigned char* data, size_t length) {
    putBig(out, static_cast<uint32_t>(length));
    const size_t checkedFrom = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data, data + length);
    putBig(out, static_cast<uint32_t>(libdeflate_crc32(0, out.data() + checkedFrom, length + 4)));
}

struct CompressorDeleter {
    void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};

} // namespace

std::vector<unsigned char> encodeGamePng(const Image& image) {
    const std::vector<unsigned char> rows = filteredRows(image);
    std::unique_ptr<libdeflate_compressor, CompressorDeleter> compressor(libdeflate_alloc_compressor(COMPRESSION_LEVEL));
    std::vector<unsigned char> data(libdeflate_zlib_compress_bound(compressor.get(), rows.size()));
    data.resize(libdeflate_zlib_compress(compressor.get(), rows.data(), rows.size(), data.data(), data.size()));

    std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<unsigned char> header;
    putBig(header, static_cast<uint32_t>(image.width));
    putBig(header, static_cast<uint32_t>(image.height));
    // 8 bits per channel, RGBA, deflate, adaptive filtering, no interlacing.
    header.insert(header.end(), {8, 6, 0, 0, 0});
    putChunk(png, "IHDR", header.data(), header.size());
    putChunk(png, engine::PictureFormat::PREMULTIPLIED_CHUNK, nullptr, 0);
    putChunk(png, "IDAT", data.data(), data.size());
    putChunk(png, "IEND", nullptr, 0);
    return png;
}

bool writeGamePng(const Image& image, const std::string& path) {
    const std::vector<unsigned char> png = encodeGamePng(image);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return static_cast<bool>(out);
}

} // namespace assetgen
