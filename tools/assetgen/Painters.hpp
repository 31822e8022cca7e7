#pragma once

#include "Canvas.hpp"
#include "Paint.hpp"
#include "Recipe.hpp"

#include <functional>
#include <map>
#include <string>

namespace assetgen {

// A painter draws one kind of picture onto a canvas of the recipe's size from its settings.
using Painter = std::function<void(Canvas&, const Params&)>;

// The painter of that name, or null when there is none.
const Painter* findPainter(const std::string& name);

// Sets the named colours that recipes may use instead of "#RRGGBB" (copies them).
void setPalette(const std::map<std::string, Color>& palette);
// Reads "name #RRGGBB" lines into a palette; false when the file cannot be read or a line is bad.
bool readPalette(const std::string& file, std::map<std::string, Color>& palette, RecipeError& error);
// The colour a setting names (palette name or "#RRGGBB"), or `fallback` when it is absent.
Color colorParam(const Params& p, const std::string& key, const std::string& fallback);
// The colour of block level 1..9, cool to hot.
Color levelColor(int level);

// Painters of board pieces, user interface and whole screens register themselves here.
void registerBoardPainters(std::map<std::string, Painter>& table);
void registerUiPainters(std::map<std::string, Painter>& table);
void registerScenePainters(std::map<std::string, Painter>& table);

// Shared drawing steps used by several painters.
// A glossy neon body: glow behind, vertical gradient face, lighter inner border, top highlight.
void neonBody(Canvas& c, const std::function<void(cairo_t*)>& path, const Color& base, double top, double bottom,
              double glowRadius, double glowOpacity);
// The front face of a gold coin of radius r at (cx, cy), squeezed horizontally by sx (−1..1).
void coinFace(cairo_t* cr, double cx, double cy, double r, double sx, double shade);
// A panel: translucent navy rounded rectangle with a lighter 2 px rim.
void navyPanel(cairo_t* cr, double x, double y, double w, double h, double radius, double opacity = 0.9);
// Fills the current path with text-style styling: gradient fill, dark outline, glow.
void fancyText(Canvas& c, Font font, double size, const std::string& text, double cx, double cy, const Color& color,
               double outline);

} // namespace assetgen
