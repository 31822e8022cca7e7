/*
 * Wraps a packed pixel vector for PNG output and for shrinking. Rows take exactly width * 4 bytes,
 * so cairo surfaces can be laid directly over the vector's memory with no copy, and each surface
 * must be destroyed before that memory goes away. Both shrinking methods leave the source
 * unchanged: one averages whole boxes of pixels, the other lets cairo resample to an arbitrary
 * smaller size.
 */
#include "Image.hpp"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace assetgen {

Image::Image(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h, 0u) {}

bool Image::writePng(const std::string& path) const {
    // cairo un-premultiplies ARGB32 while writing, so the file holds straight alpha.
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(pixels.data())), CAIRO_FORMAT_ARGB32, width,
        height, width * 4);
    const bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}

Image Image::downsampled(int factor) const {
    if (factor <= 1) {
        return *this;
    }
    // Integer division drops incomplete boxes: a side of 10 with factor 4 gives 2, and the last 2
    // pixels are never read.
    Image out(width / factor, height / factor);
    const int area = factor * factor;
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            uint32_t sum[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < factor; ++dy) {
                for (int dx = 0; dx < factor; ++dx) {
                    const uint32_t p = at(x * factor + dx, y * factor + dy);
                    for (int c = 0; c < 4; ++c) {
                        sum[c] += (p >> (8 * c)) & 0xFFu;
                    }
                }
            }
            uint32_t result = 0;
            for (int c = 0; c < 4; ++c) {
                // Half the area is added so the division rounds to nearest: factor 2 with a sum of
                // 510 gives (510 + 2) / 4 = 128.
                result |= ((sum[c] + area / 2) / area) << (8 * c);
            }
            out.at(x, y) = result;
        }
    }
    return out;
}

Image Image::fitted(int maxW, int maxH) const {
    const double scale = std::min({1.0, static_cast<double>(maxW) / width, static_cast<double>(maxH) / height});
    if (scale >= 1.0) {
        return *this;
    }
    // A very flat picture could round to zero: 1000 × 2 fitted into 100 × 100 has scale 0.1, and
    // lround(0.2) is 0, so one pixel is kept.
    const int w = std::max(1, static_cast<int>(std::lround(width * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(height * scale)));
    Image out(w, h);
    cairo_surface_t* src = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(pixels.data())), CAIRO_FORMAT_ARGB32, width,
        height, width * 4);
    cairo_surface_t* dst = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(out.pixels.data()),
                                                               CAIRO_FORMAT_ARGB32, w, h, w * 4);
    cairo_t* cr = cairo_create(dst);
    // Uses the rounded sizes instead of `scale`, so the source fills the target exactly up to its
    // last row and column.
    cairo_scale(cr, static_cast<double>(w) / width, static_cast<double>(h) / height);
    cairo_set_source_surface(cr, src, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(dst);
    cairo_surface_destroy(dst);
    cairo_surface_destroy(src);
    return out;
}

} // namespace assetgen
