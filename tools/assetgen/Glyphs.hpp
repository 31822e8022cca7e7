#pragma once

#include "Paint.hpp"

#include <string>

namespace assetgen {

// Paints the icon `name` in `color`, centred at (cx, cy) inside a box of `size` pixels.
// Icons are simple filled shapes with one stroke width (12 % of the size); false if unknown.
bool drawGlyph(cairo_t* cr, const std::string& name, double cx, double cy, double size, const Color& color);

} // namespace assetgen
