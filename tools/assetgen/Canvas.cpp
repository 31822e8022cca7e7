/*
 * Renders a picture at a multiple of its final size and scales it down at the end. Painters draw
 * through a context whose matrix already holds the scale, so they think in final pixels. Soft
 * effects take a detour: makeLayer paints a transparent surface of the same enlarged size,
 * blurSurface may soften it, and compositeLayer lays it on the canvas and frees it.
 */
#include "Canvas.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace assetgen {

// A factor below 1 becomes 1. The surface is sized from _supersample and the context is made from
// _surface, so the members must stay declared in that order.
Canvas::Canvas(int w, int h, int supersample)
    : _width(w), _height(h), _supersample(std::max(1, supersample)),
      _surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w * _supersample, h * _supersample)),
      _cr(cairo_create(_surface)) {
    cairo_scale(_cr, _supersample, _supersample);
}

Canvas::~Canvas() {
    cairo_destroy(_cr);
    cairo_surface_destroy(_surface);
}

cairo_surface_t* Canvas::makeLayer(const std::function<void(cairo_t*)>& draw) const {
    cairo_surface_t* layer =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, _width * _supersample, _height * _supersample);
    cairo_t* cr = cairo_create(layer);
    cairo_scale(cr, _supersample, _supersample);
    draw(cr);
    cairo_destroy(cr);
    cairo_surface_flush(layer);
    return layer;
}

void Canvas::compositeLayer(cairo_surface_t* layer, double opacity, bool behind) {
    cairo_save(_cr);
    // The layer is already at the enlarged size, so the scale has to be off here; at a factor of 2
    // it would come out twice too large.
    cairo_identity_matrix(_cr);
    if (behind) {
        cairo_set_operator(_cr, CAIRO_OPERATOR_DEST_OVER);
    }
    cairo_set_source_surface(_cr, layer, 0, 0);
    cairo_paint_with_alpha(_cr, opacity);
    cairo_restore(_cr);
    cairo_surface_destroy(layer);
}

void Canvas::glow(const std::function<void(cairo_t*)>& draw, double radius, double opacity, bool behind) {
    cairo_surface_t* layer = makeLayer(draw);
    blurSurface(layer, radius * _supersample);
    compositeLayer(layer, opacity, behind);
}

void Canvas::layer(const std::function<void(cairo_t*)>& draw, double opacity) {
    compositeLayer(makeLayer(draw), opacity, false);
}

Image Canvas::finish() {
    cairo_surface_flush(_surface);
    const int w = _width * _supersample;
    const int h = _height * _supersample;
    Image big(w, h);
    const unsigned char* data = cairo_image_surface_get_data(_surface);
    const int stride = cairo_image_surface_get_stride(_surface);
    for (int y = 0; y < h; ++y) {
        // Cairo's stride may exceed w * 4, hence the copy row by row.
        std::memcpy(&big.at(0, y), data + static_cast<size_t>(y) * stride, static_cast<size_t>(w) * 4);
    }
    return big.downsampled(_supersample);
}

namespace {

// One horizontal or vertical running-sum box pass over the four channels.
void boxPass(uint32_t* pixels, int length, int count, int step, int lineStep, int r, std::vector<uint32_t>& tmp) {
    tmp.resize(static_cast<size_t>(length));
    const int window = 2 * r + 1;
    for (int line = 0; line < count; ++line) {
        uint32_t* p = pixels + static_cast<size_t>(line) * lineStep;
        for (int c = 0; c < 4; ++c) {
            const int shift = 8 * c;
            auto value = [&](int i) -> int {
                i = std::clamp(i, 0, length - 1);
                return static_cast<int>((p[static_cast<size_t>(i) * step] >> shift) & 0xFFu);
            };
            int sum = 0;
            for (int i = -r; i <= r; ++i) {
                sum += value(i);
            }
            for (int i = 0; i < length; ++i) {
                // Half a window added first rounds to nearest: a sum of 13 over 5 pixels gives 15
                // / 5 = 3.
                const uint32_t v = static_cast<uint32_t>((sum + window / 2) / window);
                // Channel 0 starts the pixel afresh, which drops what the previous line left in
                // tmp.
                tmp[static_cast<size_t>(i)] = (c == 0 ? 0u : tmp[static_cast<size_t>(i)]) | (v << shift);
                // Slides the window by one pixel. It still reads unblurred pixels behind i, so
                // results wait in tmp until the line is done.
                sum += value(i + r + 1) - value(i - r);
            }
        }
        for (int i = 0; i < length; ++i) {
            p[static_cast<size_t>(i) * step] = tmp[static_cast<size_t>(i)];
        }
    }
}

} // namespace

void blurSurface(cairo_surface_t* surface, double radius) {
    // Radius 10 gives r = 6 for each pass; below 0.9 it rounds to 0 and the surface stays as it
    // is.
    const int r = static_cast<int>(std::lround(radius / 1.8));
    if (r < 1) {
        return;
    }
    cairo_surface_flush(surface);
    auto* pixels = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface));
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stridePixels = cairo_image_surface_get_stride(surface) / 4;
    std::vector<uint32_t> tmp;
    for (int pass = 0; pass < 3; ++pass) {
        boxPass(pixels, w, h, 1, stridePixels, r, tmp);
        boxPass(pixels, h, w, stridePixels, 1, r, tmp);
    }
    cairo_surface_mark_dirty(surface);
}

} // namespace assetgen
