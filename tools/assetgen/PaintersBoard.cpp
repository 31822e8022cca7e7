/*
 * Draws the board's pieces, pickups and effects, one function per picture, and registers each
 * under the name recipes use. Proportions come from the canvas size, so a picture can be rendered
 * at different resolutions. Many painters draw the visible shape first and then give the canvas a
 * glow callback that redraws the shining part on the context it is passed. Blocks and triangles go
 * through blockFace, which builds on the same neonBody as several other solid pieces. No painter
 * keeps state between calls.
 */
#include "BallSkins.hpp"
#include "Glyphs.hpp"
#include "Painters.hpp"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

// The corners of the block triangle (right angle at the bottom left) inset by m.
std::vector<double> trianglePoints(double size, double m) {
    // Runs from the top left down to the right angle and along the bottom. For size 100 and m =
    // 3.5 the points are (3.5, 3.5), (3.5, 96.5) and (96.5, 96.5).
    return {m, m, m, size - m, size - m, size - m};
}

// Moves every edge of a convex polygon inwards by d (either winding).
std::vector<double> insetPolygon(const std::vector<double>& pts, double d) {
    const size_t n = pts.size() / 2;
    // Twice the signed area; its sign gives the winding, which decides on which side of each edge
    // the inside lies.
    double area = 0;
    for (size_t i = 0; i < n; ++i) {
        area += pts[2 * i] * pts[2 * ((i + 1) % n) + 1] - pts[2 * ((i + 1) % n)] * pts[2 * i + 1];
    }
    const double inward = area > 0 ? 1 : -1;
    std::vector<double> lines;  // a, b, c of each edge line a x + b y = c, normal pointing in
    for (size_t i = 0; i < n; ++i) {
        const double x0 = pts[2 * i], y0 = pts[2 * i + 1];
        const double x1 = pts[2 * ((i + 1) % n)], y1 = pts[2 * ((i + 1) % n) + 1];
        double nx = -(y1 - y0) * inward, ny = (x1 - x0) * inward;
        const double len = std::hypot(nx, ny);
        nx /= len;
        ny /= len;
        // Adding d to c shifts the line inwards, because the normal has length 1. A left edge at x
        // = 3.5 has normal (1, 0) and c = 3.5; with d = 10 it becomes the line x = 13.5.
        lines.insert(lines.end(), {nx, ny, nx * x0 + ny * y0 + d});
    }
    std::vector<double> out;
    for (size_t i = 0; i < n; ++i) {
        // Corner i is where the shifted edge before it meets the shifted edge after it, solved by
        // Cramer's rule, so the points keep their order. The determinant is zero for parallel
        // neighbours, so no three successive points may lie on one line.
        const double* a = &lines[3 * ((i + n - 1) % n)];
        const double* b = &lines[3 * i];
        const double det = a[0] * b[1] - a[1] * b[0];
        out.push_back((a[2] * b[1] - a[1] * b[2]) / det);
        out.push_back((a[0] * b[2] - a[2] * b[0]) / det);
    }
    return out;
}

// A block face: bright neon rim in the level colour around a dark glass window that keeps
// white numbers readable on every level; the flash variant is the same shape in near-white.
// The deep window colour of each level: darker and richer than the rim, never muddy.
Color windowColor(int level) {
    static const char* const WINDOWS[9] = {"#0B4A5E", "#0E2E7A", "#1E1F78", "#3A1A7A", "#5A1660",
                                           "#6A1230", "#7A2A10", "#7A4208", "#7A5A06"};
    // Clamps like levelColor, so an out-of-range level still gets a matching rim and window.
    return Color::hex(WINDOWS[std::clamp(level, 1, 9) - 1]);
}

// Both callbacks only add a path, and they are called more than once because painting consumes it.
// `inner` is not used for the flash variant, which has no window.
void blockFace(Canvas& c, const std::function<void(cairo_t*)>& outer, const std::function<void(cairo_t*)>& inner,
               int level, bool flash) {
    const Color base = levelColor(level);
    cairo_t* cr = c.cr();
    if (flash) {
        // The mix is 85 % white and 15 % level colour. A glow opacity of 0 turns off neonBody's
        // own glow, since a paler and stronger one follows.
        neonBody(c, outer, Color{1, 1, 1}.mix(base, 0.15), 0.0, 0.05, 7, 0.0);
        c.glow(
            [&](cairo_t* g) {
                outer(g);
                setColor(g, base.lighter(0.6));
                cairo_fill(g);
            },
            6, 1.0);
        return;
    }
    neonBody(c, outer, base, 0.3, 0.15, 5, 0.55);
    cairo_save(cr);
    cairo_new_path(cr);
    inner(cr);
    double x0, y0, x1, y1;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    const Color window = windowColor(level);
    setVertical(cr, y0, y1, window.lighter(0.12), window.darker(0.3));
    cairo_fill_preserve(cr);
    setColor(cr, window.darker(0.5).alpha(0.9));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // A soft sheen across the top of the window.
    inner(cr);
    cairo_clip(cr);
    // Past its end the gradient continues with its last colour, which is transparent here, so
    // painting the whole clip brightens only the upper half of the window.
    setVertical(cr, y0, y0 + (y1 - y0) * 0.5, Color{1, 1, 1, 0.16}, Color{1, 1, 1, 0});
    cairo_paint(cr);
    cairo_restore(cr);
}

void block(Canvas& c, const Params& p) {
    const double s = c.width();
    // At a width of 100 the body starts at 3.5 and the window at 13.5, leaving a window 73 wide.
    // Only the width is read, so the layout assumes a square canvas.
    const double m = s * 0.035, rim = s * 0.1;
    blockFace(
        c, [&](cairo_t* cr) { roundedRect(cr, m, m, s - 2 * m, s - 2 * m, (s - 2 * m) * 0.18); },
        [&](cairo_t* cr) { roundedRect(cr, m + rim, m + rim, s - 2 * (m + rim), s - 2 * (m + rim), s * 0.09); },
        p.integer("level", 1), p.flag("flash"));
}

void triangle(Canvas& c, const Params& p) {
    const double s = c.width();
    const double m = s * 0.035;
    const auto outerPts = trianglePoints(s, m);
    // Calling trianglePoints with a larger margin would not do: its long edge stays on the
    // diagonal x = y for any m. Moving all three edges gives a rim of equal width on every side.
    const auto innerPts = insetPolygon(outerPts, s * 0.1);
    blockFace(
        c, [&](cairo_t* cr) { roundedPolygon(cr, outerPts.data(), 3, s * 0.1); },
        [&](cairo_t* cr) { roundedPolygon(cr, innerPts.data(), 3, s * 0.05); }, p.integer("level", 1),
        p.flag("flash"));
}

void ball(Canvas& c, const Params& p) {
    const double s = c.width();
    const int skin = p.integer("skin", 1);
    const double glow = s >= 200 ? s * 0.04 : 0.0;
    // Leaves room for the glow, or half a pixel for the smoothed edge when there is none. At 200
    // px the glow is 8 and the radius 87.2; at 100 px there is no glow and the radius is 49.5.
    const double r = s / 2 - std::max(0.5, glow * 1.6);
    drawBallSkin(c.cr(), skin, s / 2, s / 2, r);
    if (glow > 0) {
        c.glow(
            [&](cairo_t* g) {
                circle(g, s / 2, s / 2, r);
                setColor(g, ballSkinColor(skin));
                cairo_fill(g);
            },
            glow, 0.6);
    }
}

// The aiming dot and ghost ball: a white sphere the game tints (white, then yellow when locked).
void dot(Canvas& c, const Params&) {
    const double s = c.width();
    cairo_t* cr = c.cr();
    // The bright centre sits above and left of the middle, which makes the flat disc read as a lit
    // sphere.
    setRadial(cr, s * 0.42, s * 0.38, 0, s * 0.5, Color{1, 1, 1}, Color{0.86, 0.9, 1});
    circle(cr, s / 2, s / 2, s / 2 - 0.5);
    cairo_fill(cr);
}

// One frame of the coin's spin: the face narrows by |cos| of the angle while the milled edge
// shows on the side that turns towards the viewer.
void coin(Canvas& c, const Params& p) {
    cairo_t* cr = c.cr();
    const double s = c.width();
    const int frames = p.integer("frames", 23);
    // Frames count from 1, so frame 1 faces the viewer. With 23 frames each step is about 15.7°
    // and the last stands at about 344.3°, so the loop closes without showing the first picture
    // twice.
    const double angle = 2 * M_PI * (p.integer("frame", 1) - 1) / frames;
    const double cs = std::cos(angle), sn = std::sin(angle);
    const double r = s * 0.44, cx = s / 2, cy = s / 2;
    const double thick = r * 0.16 * std::abs(sn);
    // Face and edge move half the thickness in opposite directions, which keeps the coin centred.
    // At 90° and a width of 100, r is 44, the thickness 7.04 and each offset 3.52.
    const double offset = (sn >= 0 ? 1 : -1) * thick / 2;
    // Keeps a sliver of the face at 90°, since a horizontal scale of 0 could not be inverted.
    const double rx = std::max(std::abs(cs) * r, r * 0.02);
    // Edge: the face ellipse swept sideways by the coin's thickness.
    const Color edge = Color::hex("#B56A0E"), edgeLight = Color::hex("#E89B22");
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, cx - offset, cy);
    cairo_scale(cr, rx / r, 1);
    circle(cr, 0, 0, r);
    // Points already in the path keep their place when the matrix is restored, so the ellipse
    // stays squeezed while the rectangle below is added in plain canvas units.
    cairo_restore(cr);
    // Bridges the space between the two ellipse centres, so the edge has no notch at the top and
    // bottom.
    cairo_rectangle(cr, cx - std::abs(offset), cy - r, 2 * std::abs(offset), 2 * r);
    setVertical(cr, cy - r, cy + r, edgeLight, edge.darker(0.3));
    cairo_fill(cr);
    cairo_restore(cr);
    // The face is at full brightness when seen from the front and drops to 70 % when edge-on.
    coinFace(cr, cx + offset, cy, r, rx / r * (cs >= 0 ? 1 : -1), 0.7 + 0.3 * std::abs(cs));
    c.glow(
        [&](cairo_t* g) {
            cairo_save(g);
            cairo_translate(g, cx, cy);
            // Widened by the offset so that the glow follows face and edge together.
            cairo_scale(g, (rx + std::abs(offset)) / r, 1);
            circle(g, 0, 0, r);
            cairo_restore(g);
            setColor(g, Color::hex("#FFB52E"));
            cairo_fill(g);
        },
        s * 0.03, 0.45);
}

// A thin white ring the game tints (double green, trajectory purple, the running-out arc red).
void ring(Canvas& c, const Params& p) {
    const double s = c.width();
    const double stroke = p.num("stroke", s * 0.055);
    // The ring's outer edge stays 5 % of the width away from the border to leave room for the
    // glow. At 100 px the default stroke is 5.5, the radius 42.25 and the outer edge 45.
    const double r = s / 2 - stroke / 2 - s * 0.05;
    // Sets its colour and strokes by itself, so the same function serves for the canvas and as the
    // glow callback.
    auto path = [&](cairo_t* g) {
        circle(g, s / 2, s / 2, r);
        setColor(g, Color{1, 1, 1});
        cairo_set_line_width(g, stroke);
        cairo_stroke(g);
    };
    path(c.cr());
    c.glow(path, s * 0.03, 0.8);
}

void light(Canvas& c, const Params&) {
    const double s = c.width();
    cairo_t* cr = c.cr();
    // Built by hand because setRadial takes only two colours. The last stop is transparent and
    // lies on the circle touching the borders, so the corners stay empty and no square edge shows.
    cairo_pattern_t* pat = cairo_pattern_create_radial(s / 2, s / 2, 0, s / 2, s / 2, s / 2);
    cairo_pattern_add_color_stop_rgba(pat, 0, 0.55, 0.75, 1.0, 0.9);
    cairo_pattern_add_color_stop_rgba(pat, 0.25, 0.35, 0.5, 0.9, 0.45);
    cairo_pattern_add_color_stop_rgba(pat, 0.6, 0.2, 0.25, 0.6, 0.12);
    cairo_pattern_add_color_stop_rgba(pat, 1, 0, 0, 0, 0);
    cairo_set_source(cr, pat);
    cairo_paint(cr);
    cairo_pattern_destroy(pat);
}

// A horizontal beam of light: a white-hot core line inside a soft cyan halo, ends faded.
void beam(Canvas& c, const Params& p) {
    const double w = c.width(), h = c.height();
    cairo_t* cr = c.cr();
    const Color halo = colorParam(p, "color", "#9FE9FF");
    cairo_pattern_t* v = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(v, 0.0, halo.r, halo.g, halo.b, 0);
    cairo_pattern_add_color_stop_rgba(v, 0.3, halo.r, halo.g, halo.b, 0.35);
    // Two equal stops make a flat core instead of a peak: at a height of 100 the white band runs
    // from 43 to 57.
    cairo_pattern_add_color_stop_rgba(v, 0.43, 1, 1, 1, 0.95);
    cairo_pattern_add_color_stop_rgba(v, 0.57, 1, 1, 1, 0.95);
    cairo_pattern_add_color_stop_rgba(v, 0.7, halo.r, halo.g, halo.b, 0.35);
    cairo_pattern_add_color_stop_rgba(v, 1.0, halo.r, halo.g, halo.b, 0);
    // Renders the vertical profile into a group so that the horizontal mask can fade it as one
    // picture. At a width of 500 each end fades over 30 px.
    cairo_push_group(cr);
    cairo_set_source(cr, v);
    cairo_paint(cr);
    cairo_pop_group_to_source(cr);
    cairo_pattern_t* ends = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgba(ends, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(ends, 0.06, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(ends, 0.94, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(ends, 1, 0, 0, 0, 0);
    cairo_mask(cr, ends);
    cairo_pattern_destroy(ends);
    cairo_pattern_destroy(v);
}

void dashline(Canvas& c, const Params& p) {
    const double w = c.width(), h = c.height();
    const Color color = colorParam(p, "color", "#F44336");
    auto path = [&](cairo_t* g) {
        // Round caps add half the line width to both ends of a dash. At a height of 20 the pattern
        // is 32 on and 18 off, but the caps of 3.2 make the dashes look 38.4 long and the gaps
        // 11.6.
        const double dash[] = {h * 1.6, h * 0.9};
        cairo_set_dash(g, dash, 2, 0);
        // Starts and ends one canvas height inside, so the outer caps and their glow are not cut
        // off.
        cairo_move_to(g, h, h / 2);
        cairo_line_to(g, w - h, h / 2);
        cairo_set_line_width(g, h * 0.32);
        cairo_set_line_cap(g, CAIRO_LINE_CAP_ROUND);
        setColor(g, color.lighter(0.25));
        cairo_stroke(g);
    };
    path(c.cr());
    c.glow(path, h * 0.2, 0.9);
}

void rock(Canvas& c, const Params&) {
    const double s = c.width();
    const double m = s * 0.035;
    // Eight x, y pairs, clockwise from the upper left. The count passed to roundedPolygon has to
    // match, as it gets only a pointer.
    const double pts[] = {m + s * 0.12, m,         s - m - s * 0.18, m + s * 0.02, s - m, m + s * 0.2,
                          s - m,        s - m - s * 0.1, s - m - s * 0.14, s - m, m + s * 0.06, s - m,
                          m,            s - m - s * 0.2, m + s * 0.02, m + s * 0.16};
    const Color base = Color::hex("#8A92B4");
    auto outline = [&](cairo_t* g) { roundedPolygon(g, pts, 8, s * 0.08); };
    neonBody(c, outline, base, 0.25, 0.45, 4, 0.35);
    cairo_t* cr = c.cr();
    cairo_save(cr);
    outline(cr);
    // The facets reach to fixed fractions of the canvas, beyond the uneven outline in places, so
    // the clip trims them and also bounds the crack.
    cairo_clip(cr);
    // Facets: a few darker and lighter planes give the stone its volume.
    const double facets[][6] = {{0.5, 0.45, 0.05, 0.05, 0.95, 0.18},
                                {0.5, 0.45, 0.95, 0.18, 0.95, 0.95},
                                {0.5, 0.45, 0.95, 0.95, 0.05, 0.95}};
    // The sign picks the overlay and the magnitude its alpha: 0.18 lays on white at 18 %, -0.25
    // black at 25 %. The facets cover the top, right and bottom; the left side keeps the plain
    // gradient.
    const double shades[] = {0.18, -0.25, -0.4};
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, facets[i][0] * s, facets[i][1] * s);
        cairo_line_to(cr, facets[i][2] * s, facets[i][3] * s);
        cairo_line_to(cr, facets[i][4] * s, facets[i][5] * s);
        cairo_close_path(cr);
        setColor(cr, shades[i] > 0 ? Color{1, 1, 1, shades[i]} : Color{0, 0, 0, -shades[i]});
        cairo_fill(cr);
    }
    setColor(cr, Color{0.08, 0.08, 0.15, 0.5});
    cairo_set_line_width(cr, s * 0.02);
    cairo_move_to(cr, s * 0.3, s * 0.3);
    cairo_line_to(cr, s * 0.42, s * 0.5);
    cairo_line_to(cr, s * 0.36, s * 0.68);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The two-stage brick's shell: a white brick frame over the block's rim (the game tints it per
// level); the window in the middle stays clear so the number reads.
void brickshell(Canvas& c, const Params&) {
    const double s = c.width();
    const double m = s * 0.035, rim = s * 0.13;
    cairo_t* cr = c.cr();
    auto frame = [&](cairo_t* g) {
        roundedRect(g, m, m, s - 2 * m, s - 2 * m, (s - 2 * m) * 0.18);
        roundedRect(g, m + rim, m + rim, s - 2 * (m + rim), s - 2 * (m + rim), s * 0.08);
        // Both rectangles are wound the same way, so the default rule would fill the window too.
        // Even-odd leaves it open.
        cairo_set_fill_rule(g, CAIRO_FILL_RULE_EVEN_ODD);
    };
    // The mortar is cut with the CLEAR operator; inside a group it erases only the shell, not what
    // the canvas already holds.
    cairo_push_group(cr);
    frame(cr);
    setVertical(cr, 0, s, Color{1, 1, 1}, Color{0.82, 0.84, 0.9});
    cairo_fill(cr);
    // Mortar: gaps across the frame every so often, offset between the sides like brickwork.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_set_line_width(cr, s * 0.025);
    for (int i = 1; i < 4; ++i) {
        const double t = m + (s - 2 * m) * i / 4.0;
        // The first and third gaps are moved by 6 % of the width and the middle one is not. At 100
        // px the first sits at 32.75 on the top side and at 20.75 on the bottom.
        const double shift = (i % 2) * s * 0.06;
        cairo_move_to(cr, t + shift, m);
        cairo_line_to(cr, t + shift, m + rim);
        cairo_move_to(cr, t - shift, s - m - rim);
        cairo_line_to(cr, t - shift, s - m);
        cairo_move_to(cr, m, t - shift);
        cairo_line_to(cr, m + rim, t - shift);
        cairo_move_to(cr, s - m - rim, t + shift);
        cairo_line_to(cr, s - m, t + shift);
    }
    cairo_stroke(cr);
    // Has to be reset before the bolts, which would otherwise be punched out as holes.
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    // Bolts at the corners.
    for (double bx : {m + rim * 0.55, s - m - rim * 0.55}) {
        for (double byy : {m + rim * 0.55, s - m - rim * 0.55}) {
            circle(cr, bx, byy, s * 0.028);
            setColor(cr, Color{0.55, 0.58, 0.68});
            cairo_fill(cr);
        }
    }
    cairo_pop_group_to_source(cr);
    // The opacity applies to the finished group, so bolts and frame do not show through each
    // other.
    cairo_paint_with_alpha(cr, 0.95);
}

// The rotating bar: an upright neon bar of 52 × 148 (of 160), with a hub.
void rotbar(Canvas& c, const Params& p) {
    // k converts the 160-unit design into pixels: a canvas of 320 gives k = 2 and a bar of 104 ×
    // 296.
    const double s = c.width(), k = s / 160;
    const Color base = p.flag("flash") ? Color{1, 1, 1} : colorParam(p, "color", "#23D5F5");
    auto bar = [&](cairo_t* g) { roundedRect(g, s / 2 - 26 * k, s / 2 - 74 * k, 52 * k, 148 * k, 16 * k); };
    neonBody(c, bar, base, 0.2, 0.35, 5 * k, p.flag("flash") ? 1.0 : 0.6);
    cairo_t* cr = c.cr();
    circle(cr, s / 2, s / 2, 11 * k);
    // In the flash variant the hub is only 10 % darker than white, so the whole bar lights up,
    // while the normal hub stands out clearly.
    setColor(cr, p.flag("flash") ? base.darker(0.1) : base.darker(0.55));
    cairo_fill(cr);
}

// The rotating triangle: corners (−60, −50), (0, 74), (60, −50) around the centre, y up.
void rottri(Canvas& c, const Params& p) {
    const double s = c.width(), k = s / 160;
    const Color base = p.flag("flash") ? Color{1, 1, 1} : colorParam(p, "color", "#E04BE0");
    const double cx = s / 2, cy = s / 2;
    // The design's y axis points up and cairo's points down, so the sign of y is turned: the tip
    // at 74 becomes cy - 74 k, and the base at -50 becomes cy + 50 k.
    const double pts[] = {cx - 60 * k, cy + 50 * k, cx, cy - 74 * k, cx + 60 * k, cy + 50 * k};
    auto tri = [&](cairo_t* g) { roundedPolygon(g, pts, 3, 12 * k); };
    neonBody(c, tri, base, 0.2, 0.35, 5 * k, p.flag("flash") ? 1.0 : 0.6);
    cairo_t* cr = c.cr();
    circle(cr, cx, cy, 10 * k);
    setColor(cr, p.flag("flash") ? base.darker(0.1) : base.darker(0.55));
    cairo_fill(cr);
}

// A glowing round pickup with an icon: the splitting ball, the double and trajectory items.
void pickup(Canvas& c, const Params& p) {
    const double s = c.width();
    const Color base = colorParam(p, "color", "#9946D0");
    // The rim stroke adds 0.03 s, so at 100 px the disc reaches 43 from the centre and 7 px remain
    // for the glow.
    const double r = s * 0.4;
    cairo_t* cr = c.cr();
    auto disc = [&](cairo_t* g) { circle(g, s / 2, s / 2, r); };
    cairo_save(cr);
    disc(cr);
    setRadial(cr, s / 2, s * 0.4, 0, r, base.darker(0.05), base.darker(0.5));
    cairo_fill(cr);
    disc(cr);
    setColor(cr, base.lighter(0.3));
    cairo_set_line_width(cr, s * 0.06);
    cairo_stroke(cr);
    cairo_restore(cr);
    // Drawn after disc and rim so that it lies on top. Its box of half the width fits inside the
    // disc, which is 0.8 of the width across.
    drawGlyph(cr, p.str("glyph", "split"), s / 2, s / 2, s * 0.5, Color{1, 1, 1});
    c.glow(
        [&](cairo_t* g) {
            disc(g);
            setColor(g, base);
            cairo_fill(g);
        },
        s * 0.06, 0.7);
}

void bomb(Canvas& c, const Params&) {
    const double s = c.width();
    cairo_t* cr = c.cr();
    // The body sits left of and below the middle to make room for the fuse at the upper right.
    const double r = s * 0.32, cx = s * 0.46, cy = s * 0.56;
    setRadial(cr, cx - r * 0.35, cy - r * 0.4, r * 0.05, r * 1.1, Color::hex("#5B5F86"), Color::hex("#12122A"));
    circle(cr, cx, cy, r);
    cairo_fill(cr);
    setColor(cr, Color::hex("#FF4F7B"));
    cairo_set_line_width(cr, s * 0.03);
    circle(cr, cx, cy, r);
    cairo_stroke(cr);
    roundedRect(cr, cx + r * 0.35, cy - r * 1.15, r * 0.5, r * 0.42, r * 0.08);
    setColor(cr, Color::hex("#3A3D5C"));
    cairo_fill(cr);
    cairo_move_to(cr, cx + r * 0.6, cy - r * 1.1);
    cairo_curve_to(cr, cx + r * 0.7, cy - r * 1.6, cx + r * 1.1, cy - r * 1.3, cx + r * 1.15, cy - r * 1.7);
    setColor(cr, Color::hex("#D9B48A"));
    cairo_set_line_width(cr, s * 0.035);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // The star is centred almost exactly on the end of the fuse and painted after it, so it hides
    // the round cap.
    star(cr, cx + r * 1.15, cy - r * 1.72, s * 0.1, s * 0.04, 6);
    setColor(cr, Color::hex("#FFE347"));
    cairo_fill(cr);
    // Fades to zero alpha right at the circle's edge, so the shine has no visible border.
    setRadial(cr, cx - r * 0.35, cy - r * 0.45, 0, r * 0.4, Color{1, 1, 1, 0.6}, Color{1, 1, 1, 0});
    circle(cr, cx - r * 0.35, cy - r * 0.45, r * 0.4);
    cairo_fill(cr);
    c.glow(
        [&](cairo_t* g) {
            circle(g, cx, cy, r);
            setColor(g, Color::hex("#FF4F7B"));
            cairo_fill(g);
        },
        s * 0.06, 0.6);
}

void laserbase(Canvas& c, const Params&) {
    const double s = c.width();
    const Color base = Color::hex("#FF4F7B");
    // Glow opacity 0 leaves out the dark body's own glow; the pink one comes from the call at the
    // end.
    neonBody(
        c, [&](cairo_t* g) { circle(g, s / 2, s / 2, s * 0.4); }, Color::hex("#2A2F5A"), 0.2, 0.4, s * 0.05, 0.0);
    cairo_t* cr = c.cr();
    setColor(cr, base);
    cairo_set_line_width(cr, s * 0.06);
    circle(cr, s / 2, s / 2, s * 0.3);
    cairo_stroke(cr);
    // Fades to the same pink with zero alpha, so the colour stays pink towards the edge instead of
    // turning grey.
    setRadial(cr, s / 2, s / 2, 0, s * 0.18, Color{1, 1, 1}, base.alpha(0));
    circle(cr, s / 2, s / 2, s * 0.18);
    cairo_fill(cr);
    c.glow(
        [&](cairo_t* g) {
            // The glow disc reaches just past the ring, whose outer edge lies at 0.3 + 0.03 = 0.33
            // of the width.
            circle(g, s / 2, s / 2, s * 0.34);
            setColor(g, base);
            cairo_fill(g);
        },
        s * 0.06, 0.6);
}

void lasergun(Canvas& c, const Params&) {
    const double w = c.width(), h = c.height();
    cairo_t* cr = c.cr();
    const Color metal = Color::hex("#9AA7C7");
    for (int side = 0; side < 2; ++side) {
        // The two barrels mirror each other: one spans 4 % to 30 % of the width, the other 70 % to
        // 96 %, and the middle stays empty.
        const double x = side == 0 ? w * 0.04 : w * 0.7;
        roundedRect(cr, x, h * 0.28, w * 0.26, h * 0.44, h * 0.12);
        setVertical(cr, h * 0.28, h * 0.72, metal.lighter(0.4), metal.darker(0.4));
        cairo_fill(cr);
        // The light sits near each barrel's outer end, 7 % of the width from the left border and 7
        // % from the right.
        circle(cr, side == 0 ? x + w * 0.03 : x + w * 0.23, h / 2, h * 0.13);
        setColor(cr, Color::hex("#FF8FA8"));
        cairo_fill(cr);
    }
}

// A glowing rounded-square outline the game tints and pulses around a button.
void highlight(Canvas& c, const Params&) {
    const double s = c.width();
    auto frame = [&](cairo_t* g) {
        // The stroke's outer edge lies 10 % inside the canvas, which leaves that margin for the
        // glow.
        roundedRect(g, s * 0.12, s * 0.12, s * 0.76, s * 0.76, s * 0.16);
        setColor(g, Color{1, 1, 1});
        cairo_set_line_width(g, s * 0.04);
        cairo_stroke(g);
    };
    frame(c.cr());
    c.glow(frame, s * 0.04, 1.0);
}

// The hammer, upright: head at the top facing left, grip near the bottom (the anchor at 18 %).
void hammer(Canvas& c, const Params&) {
    const double w = c.width(), h = c.height();
    cairo_t* cr = c.cr();
    const Color wood = Color::hex("#C9853F"), steel = Color::hex("#AEB8D6");
    roundedRect(cr, w * 0.43, h * 0.22, w * 0.14, h * 0.72, w * 0.06);
    setVertical(cr, 0, h, wood.lighter(0.2), wood.darker(0.35));
    cairo_fill(cr);
    roundedRect(cr, w * 0.4, h * 0.66, w * 0.2, h * 0.26, w * 0.07);
    setColor(cr, Color::hex("#5A2E8A"));
    cairo_fill(cr);
    // Painted after the handle because it hides the joint: the handle starts at 22 % of the height
    // and the head reaches down to 28 %.
    auto head = [&](cairo_t* g) { roundedRect(g, w * 0.1, h * 0.04, w * 0.8, h * 0.24, h * 0.05); };
    neonBody(c, head, steel, 0.3, 0.3, w * 0.03, 0.5);
    roundedRect(cr, w * 0.05, h * 0.07, w * 0.1, h * 0.18, h * 0.03);
    setColor(cr, steel.darker(0.25));
    cairo_fill(cr);
}

// The aiming hint: a finger that presses (frame 0) and then drags sideways to aim (frames 1-3),
// under a curved arrow and a trail of dots.
void guide(Canvas& c, const Params& p) {
    const double s = c.width();
    cairo_t* cr = c.cr();
    const int frame = p.integer("frame", 0);
    // Frames 1, 2 and 3 put the fingertip at 0.3, 0.5 and 0.7 of the width; frame 0 presses in the
    // middle.
    const double tipX = s * (frame == 0 ? 0.5 : 0.3 + 0.2 * (frame - 1)), tipY = s * 0.34;
    auto arrow = [&](cairo_t* g) {
        cairo_arc(g, s / 2, s * 0.72, s * 0.5, -M_PI * 0.72, -M_PI * 0.28);
        setColor(g, Color{1, 1, 1, 0.75});
        cairo_set_line_width(g, s * 0.025);
        cairo_set_line_cap(g, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(g);
        for (int side = -1; side <= 1; side += 2) {
            // These are the angles at which the arc above ends: -π/2 ± 0.22 π equals -0.72 π and
            // -0.28 π. Changing one means changing the other.
            const double a = -M_PI / 2 + side * M_PI * 0.22;
            const double x = s / 2 + s * 0.5 * std::cos(a), y = s * 0.72 + s * 0.5 * std::sin(a);
            const double t = a + side * M_PI / 2;  // tangent, pointing outwards along the arc
            cairo_move_to(g, x + std::cos(t) * s * 0.05, y + std::sin(t) * s * 0.05);
            // Turning 2.4 radians, about 137°, to either side of the direction gives the two rear
            // corners of the arrowhead.
            cairo_line_to(g, x + std::cos(t + 2.4) * s * 0.05, y + std::sin(t + 2.4) * s * 0.05);
            cairo_line_to(g, x + std::cos(t - 2.4) * s * 0.05, y + std::sin(t - 2.4) * s * 0.05);
            cairo_close_path(g);
            cairo_fill(g);
        }
    };
    arrow(cr);
    // Frame 0 draws no dots, as the limit is 0. In frame 3 there are eight; the third lies at 0.3
    // + 0.4 * 3 / 9 = 0.433 of the width with alpha 0.417, so the trail gets stronger towards the
    // finger.
    for (int i = 1; i < frame * 3; ++i) {
        const double x = s * 0.3 + (tipX - s * 0.3) * i / (frame * 3.0);
        circle(cr, x, tipY, s * 0.016);
        setColor(cr, Color{1, 1, 1, 0.25 + 0.5 * i / (frame * 3.0)});
        cairo_fill(cr);
    }
    circle(cr, tipX, tipY, s * (frame == 0 ? 0.11 : 0.07));
    setColor(cr, Color::hex("#23D5F5").alpha(0.7));
    cairo_set_line_width(cr, s * 0.018);
    cairo_stroke(cr);
    // Hand: index finger up with its tip at (tipX, tipY), palm below, thumb to the left.
    cairo_save(cr);
    cairo_translate(cr, tipX, tipY + s * 0.04);
    // The hand is designed in units of 1/380 of the canvas width; line width and gradient below
    // are in these units too.
    cairo_scale(cr, s / 380, s / 380);
    auto hand = [](cairo_t* g) {
        roundedRect(g, -16, -12, 32, 90, 16);
        roundedRect(g, -22, 48, 90, 80, 26);
        roundedRect(g, 14, 32, 28, 50, 14);
        roundedRect(g, 40, 40, 28, 46, 14);
        // The rotation applies to the thumb alone. Its points are stored already turned, so the
        // restore does not undo them.
        cairo_save(g);
        cairo_translate(g, -22, 86);
        cairo_rotate(g, -0.7);
        roundedRect(g, -48, -13, 60, 26, 13);
        cairo_restore(g);
    };
    // The stroke also runs along the edges where the parts overlap. Filling the same path
    // afterwards covers those inner lines and leaves one outline, 5 units wide, around the joined
    // hand.
    hand(cr);
    setColor(cr, Color::hex("#1A0B3A"));
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
    hand(cr);
    setVertical(cr, -12, 128, Color{1, 1, 1}, Color::hex("#D8DEFF"));
    cairo_fill(cr);
    cairo_restore(cr);
}

// Particle textures: a soft round dot, a four-point sparkle and a small rounded shard, all white.
void softdot(Canvas& c, const Params&) {
    const double s = c.width();
    cairo_t* cr = c.cr();
    cairo_pattern_t* pat = cairo_pattern_create_radial(s / 2, s / 2, 0, s / 2, s / 2, s / 2);
    // All stops are white and only the alpha falls, so a tint applied later colours the dot evenly
    // out to its rim.
    cairo_pattern_add_color_stop_rgba(pat, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(pat, 0.35, 1, 1, 1, 0.8);
    cairo_pattern_add_color_stop_rgba(pat, 1, 1, 1, 1, 0);
    cairo_set_source(cr, pat);
    cairo_paint(cr);
    cairo_pattern_destroy(pat);
}

void sparkle(Canvas& c, const Params&) {
    const double s = c.width();
    cairo_t* cr = c.cr();
    auto shape = [&](cairo_t* g) {
        // The inner radius is less than a quarter of the outer one, which draws the four tips out
        // into thin rays.
        star(g, s / 2, s / 2, s * 0.46, s * 0.1, 4);
        setColor(g, Color{1, 1, 1});
        cairo_fill(g);
    };
    shape(cr);
    c.glow(shape, s * 0.06, 0.9);
}

void shard(Canvas& c, const Params&) {
    const double s = c.width();
    roundedRect(c.cr(), s * 0.15, s * 0.15, s * 0.7, s * 0.7, s * 0.15);
    setColor(c.cr(), Color{1, 1, 1});
    cairo_fill(c.cr());
}

} // namespace

// Recipes refer to these keys, so renaming one breaks the recipes that use it. Assignment replaces
// an entry of the same name, so names must be unique across all groups sharing the table.
void registerBoardPainters(std::map<std::string, Painter>& t) {
    t["block"] = block;
    t["triangle"] = triangle;
    t["ball"] = ball;
    t["dot"] = dot;
    t["coin"] = coin;
    t["ring"] = ring;
    t["light"] = light;
    t["beam"] = beam;
    t["dashline"] = dashline;
    t["rock"] = rock;
    t["brickshell"] = brickshell;
    t["rotbar"] = rotbar;
    t["rottri"] = rottri;
    t["pickup"] = pickup;
    t["bomb"] = bomb;
    t["laserbase"] = laserbase;
    t["lasergun"] = lasergun;
    t["highlight"] = highlight;
    t["hammer"] = hammer;
    t["guide"] = guide;
    t["softdot"] = softdot;
    t["sparkle"] = sparkle;
    t["shard"] = shard;
}

} // namespace assetgen
