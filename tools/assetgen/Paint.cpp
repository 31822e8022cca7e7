/*
 * Supplies the colour arithmetic, cairo sources, path builders and text outlines that painters
 * combine. The shape builders only add a closed sub-path; the caller sets a source and then fills,
 * strokes or clips, and may join several shapes in one path. Text needs a successful loadFonts
 * call first. The FreeType library and the three faces live in one static object, and its mutex is
 * held while fonts are loaded, selected and measured.
 */
#include "Paint.hpp"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <mutex>

namespace assetgen {

namespace {

// Turns the two hex digits at `at` into 0..1, so "80" becomes 128 / 255, about 0.502. std::stoi
// throws on text without digits, which is why Color::hex checks the characters first.
double channel(const std::string& text, size_t at) {
    return std::stoi(text.substr(at, 2), nullptr, 16) / 255.0;
}

} // namespace

Color Color::hex(const std::string& text) {
    const bool shortForm = text.size() == 7;
    // The empty test comes first because text[0] is read next. Only 7 or 9 characters pass, so the
    // channel offsets 1, 3, 5 and 7 stay inside the text.
    if (text.empty() || text[0] != '#' || (!shortForm && text.size() != 9) ||
        text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) {
        return {};
    }
    return {channel(text, 1), channel(text, 3), channel(text, 5), shortForm ? 1.0 : channel(text, 7)};
}

Color Color::lighter(double t) const { return {r + (1 - r) * t, g + (1 - g) * t, b + (1 - b) * t, a}; }
Color Color::darker(double t) const { return {r * (1 - t), g * (1 - t), b * (1 - t), a}; }
Color Color::alpha(double na) const { return {r, g, b, na}; }
Color Color::mix(const Color& o, double t) const {
    return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
}

void setColor(cairo_t* cr, const Color& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void setVertical(cairo_t* cr, double y0, double y1, const Color& top, const Color& bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, p);
    // The context keeps its own reference to the pattern, so only the local one is released here.
    cairo_pattern_destroy(p);
}

void setRadial(cairo_t* cr, double cx, double cy, double r0, double r1, const Color& inner, const Color& outer) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, r0, cx, cy, r1);
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outer.a);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // A radius above half the shorter side would make opposite corner arcs overlap. The upper
    // bound must not fall below 0, so w and h may not be negative.
    r = std::clamp(r, 0.0, std::min(w, h) / 2);
    // Without a new sub-path, cairo_arc would draw a line from the current point of an earlier
    // shape to this one.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void pill(cairo_t* cr, double x, double y, double w, double h) { roundedRect(cr, x, y, w, h, std::min(w, h) / 2); }

void star(cairo_t* cr, double cx, double cy, double ro, double ri, int points) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < 2 * points; ++i) {
        // Cairo's y axis points down, so -π/2 is straight up. Five points give ten vertices 36°
        // apart, alternating between outer and inner radius.
        const double angle = -M_PI / 2 + i * M_PI / points;
        const double radius = (i % 2 == 0) ? ro : ri;
        cairo_line_to(cr, cx + radius * std::cos(angle), cy + radius * std::sin(angle));
    }
    cairo_close_path(cr);
}

// Replaces each corner by an arc touching both of its edges at distance `cut` from the corner. For
// a right angle and r = 10, half is 45°, so cut is 10 and the arc's centre lies 14.14 from the
// corner. Neighbouring points must differ, because the edge lengths are divisors.
void roundedPolygon(cairo_t* cr, const double* xy, int n, double r) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < n; ++i) {
        const double* prev = xy + 2 * ((i + n - 1) % n);
        const double* cur = xy + 2 * i;
        const double* next = xy + 2 * ((i + 1) % n);
        const double ax = prev[0] - cur[0], ay = prev[1] - cur[1];
        const double bx = next[0] - cur[0], by = next[1] - cur[1];
        const double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
        const double cosAngle = std::clamp((ax * bx + ay * by) / (la * lb), -1.0, 1.0);
        const double half = std::acos(cosAngle) / 2;
        // Each corner may use at most half of an edge, so two neighbouring arcs cannot overlap.
        // The radius is then recomputed from the cut: a right angle with r = 10 and edges of 12
        // gets cut 6 and radius 6.
        const double cut = std::min({r / std::tan(half), la / 2, lb / 2});
        const double rr = cut * std::tan(half);
        const double p1x = cur[0] + ax / la * cut, p1y = cur[1] + ay / la * cut;
        const double p2x = cur[0] + bx / lb * cut, p2y = cur[1] + by / lb * cut;
        // The corner arc's centre lies on the bisector at distance rr / sin(half).
        const double bisx = ax / la + bx / lb, bisy = ay / la + by / lb;
        const double bl = std::hypot(bisx, bisy);
        const double d = rr / std::sin(half);
        const double ccx = cur[0] + bisx / bl * d, ccy = cur[1] + bisy / bl * d;
        const double a1 = std::atan2(p1y - ccy, p1x - ccx);
        const double a2 = std::atan2(p2y - ccy, p2x - ccx);
        const double cross = ax * by - ay * bx;
        cairo_line_to(cr, p1x, p1y);
        // The sign shows which way the outline turns at this corner, and the arc must run the same
        // way or it would take the long way round. Deciding per corner serves both windings and
        // concave corners.
        if (cross < 0) {
            cairo_arc(cr, ccx, ccy, rr, a1, a2);
        } else {
            cairo_arc_negative(cr, ccx, ccy, rr, a1, a2);
        }
    }
    cairo_close_path(cr);
}

void circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_close_path(cr);
}

namespace {

struct Fonts {
    FT_Library library = nullptr;
    // Indexed by the numeric value of Font, so the order here and in loadFonts must match that
    // enum.
    cairo_font_face_t* faces[3] = {nullptr, nullptr, nullptr};
    std::mutex lock;
};

Fonts& fonts() {
    static Fonts instance;
    return instance;
}

cairo_font_face_t* openFace(const std::string& file) {
    FT_Face face = nullptr;
    if (FT_New_Face(fonts().library, file.c_str(), 0, &face) != 0) {
        return nullptr;
    }
    return cairo_ft_font_face_create_for_ft_face(face, 0);
}

// The caller already holds the fonts lock; taking it here as well would deadlock, since std::mutex
// is not recursive.
void selectFont(cairo_t* cr, Font font, double size) {
    cairo_set_font_face(cr, fonts().faces[static_cast<int>(font)]);
    cairo_set_font_size(cr, size);
}

} // namespace

bool loadFonts(const std::string& numberFile, const std::string& textFile, const std::string& titleFile) {
    Fonts& f = fonts();
    std::lock_guard<std::mutex> guard(f.lock);
    if (!f.library && FT_Init_FreeType(&f.library) != 0) {
        return false;
    }
    const std::string files[3] = {numberFile, textFile, titleFile};
    for (int i = 0; i < 3; ++i) {
        f.faces[i] = openFace(files[i]);
        if (!f.faces[i]) {
            return false;
        }
    }
    return true;
}

double textPath(cairo_t* cr, Font font, double size, const std::string& text, double x, double cy, Align align) {
    std::lock_guard<std::mutex> guard(fonts().lock);
    // The current path is not part of cairo's saved state, so the restore below undoes the font
    // choice but keeps the outline.
    cairo_save(cr);
    selectFont(cr, font, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    // Removes the side bearing so that the ink, not the pen origin, is aligned. With x = 100,
    // bearing 2 and width 40, centring puts the pen at 78 and the ink from 80 to 120.
    double left = x - ext.x_bearing;
    if (align == Align::Center) {
        left -= ext.width / 2;
    } else if (align == Align::Right) {
        left -= ext.width;
    }
    // y_bearing is negative for ink above the baseline: with -30, height 30 and cy = 50 the
    // baseline lands at 65 and the ink spans 35 to 65.
    cairo_move_to(cr, left, cy - ext.y_bearing - ext.height / 2);
    cairo_text_path(cr, text.c_str());
    cairo_restore(cr);
    return ext.width;
}

double fitText(Font font, double maxSize, const std::string& text, double maxWidth) {
    std::lock_guard<std::mutex> guard(fonts().lock);
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(s);
    selectFont(cr, font, maxSize);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    // Text without ink has width 0 and returns here, which also keeps the division below from
    // dividing by zero.
    if (ext.width <= maxWidth || ext.width <= 0) {
        return maxSize;
    }
    return maxSize * maxWidth / ext.width;
}

} // namespace assetgen
