#pragma once

#include "Image.hpp"

#include <cairo.h>

#include <functional>

namespace assetgen {

struct Color;

// A drawing surface for one picture: painters draw in final pixel units while cairo renders at
// `supersample` times the size; `finish()` scales the result down so edges come out smooth.
class Canvas {
public:
    // Creates a transparent canvas of w × h final pixels.
    Canvas(int w, int h, int supersample = 2);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // The cairo context; its user space is in final pixels, origin top-left, y down.
    cairo_t* cr() const { return _cr; }
    // Width in final pixels.
    int width() const { return _width; }
    // Height in final pixels.
    int height() const { return _height; }

    // Draws what `draw` paints onto a separate layer, blurs it by `radius` final pixels, and
    // composites it under (behind == true) or over the canvas at `opacity`.
    void glow(const std::function<void(cairo_t*)>& draw, double radius, double opacity, bool behind = true);
    // Composites what `draw` paints on a fresh layer at `opacity` (for soft overlays).
    void layer(const std::function<void(cairo_t*)>& draw, double opacity);

    // Ends drawing and returns the picture at its final size.
    Image finish();

private:
    cairo_surface_t* makeLayer(const std::function<void(cairo_t*)>& draw) const;
    // Paints `layer` over the canvas (under what is there when `behind`) at `opacity`, then
    // destroys it.
    void compositeLayer(cairo_surface_t* layer, double opacity, bool behind);

    int _width;
    int _height;
    int _supersample;
    cairo_surface_t* _surface;
    cairo_t* _cr;
};

// Blurs a premultiplied ARGB32 surface in place with three box passes (close to a Gaussian).
void blurSurface(cairo_surface_t* surface, double radius);

} // namespace assetgen
