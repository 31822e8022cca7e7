#pragma once

#include <cairo.h>

#include <string>

namespace assetgen {

// A colour with components 0..1, straight alpha.
struct Color {
    double r = 1, g = 1, b = 1, a = 1;

    // Parses "#RRGGBB" or "#RRGGBBAA"; white when the text is not a colour.
    static Color hex(const std::string& text);
    // The colour moved towards white by t (0..1).
    Color lighter(double t) const;
    // The colour moved towards black by t (0..1).
    Color darker(double t) const;
    // The colour with alpha a.
    Color alpha(double a) const;
    // Linear mix of this (t = 0) and other (t = 1).
    Color mix(const Color& other, double t) const;
};

// Sets the colour as the cairo source.
void setColor(cairo_t* cr, const Color& c);
// Sets a vertical linear gradient from `top` at y0 to `bottom` at y1 as the source.
void setVertical(cairo_t* cr, double y0, double y1, const Color& top, const Color& bottom);
// Sets a radial gradient centred at (cx, cy) from `inner` at radius r0 to `outer` at r1 as the source.
void setRadial(cairo_t* cr, double cx, double cy, double r0, double r1, const Color& inner, const Color& outer);

// Adds a rounded rectangle path (corner radius r, clamped to half the shorter side).
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
// Adds a pill path: a rounded rectangle whose ends are half circles.
void pill(cairo_t* cr, double x, double y, double w, double h);
// Adds a star path with `points` tips, outer radius ro and inner radius ri; the first tip points up.
void star(cairo_t* cr, double cx, double cy, double ro, double ri, int points = 5);
// Adds a polygon path with rounded corners of radius r through the given points (n points).
void roundedPolygon(cairo_t* cr, const double* xy, int n, double r);
// Adds a circle path.
void circle(cairo_t* cr, double cx, double cy, double r);

// The three faces of the game: numbers, body text, titles.
enum class Font { Number, Text, Title };

// Loads the three font files used for text baked into pictures; false if one cannot be read.
bool loadFonts(const std::string& numberFile, const std::string& textFile, const std::string& titleFile);

// Horizontal placement of a text path.
enum class Align { Left, Center, Right };

// Adds the outline of `text` as a path, its ink box centred vertically on cy and placed
// horizontally at x by `align`; returns the ink width. Thread-safe.
double textPath(cairo_t* cr, Font font, double size, const std::string& text, double x, double cy,
                Align align = Align::Center);
// The largest size ≤ maxSize at which `text` is at most maxWidth wide. Thread-safe.
double fitText(Font font, double maxSize, const std::string& text, double maxWidth);

} // namespace assetgen
