/*
 * Draws named single-colour icons at a chosen place and size. A table maps each name to a small
 * painter that works in a unit box around the origin; drawGlyph finds the painter, sets up matrix
 * and colour, and runs it inside a cairo group. Painters therefore set no colour of their own and
 * may erase parts of what they drew. They build a path and then fill or stroke it, which empties
 * the path for the next part.
 */
#include "Glyphs.hpp"

#include <cmath>
#include <functional>
#include <map>

namespace assetgen {

namespace {

// Each glyph draws in a unit box: x and y in -0.5..0.5, y down; the caller scales and places it.
using GlyphFn = std::function<void(cairo_t*)>;
constexpr double SW = 0.12;  // the one stroke width of every icon, in icon units

// The width is in icon units and grows with the matrix in force at the stroke: 0.12 in an icon of
// size 100 comes out 12 wide.
void strokeRound(cairo_t* cr, double width = SW) {
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Adds a closed polygon to the path from a flat list of x, y pairs and leaves filling to the
// caller. The list needs at least one pair; an odd last number is ignored.
void poly(cairo_t* cr, std::initializer_list<double> xy) {
    auto it = xy.begin();
    cairo_move_to(cr, it[0], it[1]);
    for (size_t i = 2; i + 1 < xy.size(); i += 2) {
        cairo_line_to(cr, it[i], it[i + 1]);
    }
    cairo_close_path(cr);
}

// The point lies 0.35 * len ahead of (x, y) along the angle, and the two rear corners lie len
// away, 144 degrees to either side. With y down, an angle of M_PI / 2 points down: at (0, 0.16)
// with len 0.26 the tip lands at y = 0.251 and the rear corners at about y = -0.05.
void arrowHead(cairo_t* cr, double x, double y, double angle, double len) {
    const double a1 = angle + M_PI * 0.8, a2 = angle - M_PI * 0.8;
    poly(cr, {x + std::cos(angle) * len * 0.35, y + std::sin(angle) * len * 0.35, x + std::cos(a1) * len,
              y + std::sin(a1) * len, x + std::cos(a2) * len, y + std::sin(a2) * len});
    cairo_fill(cr);
}

void speaker(cairo_t* cr) {
    poly(cr, {-0.42, -0.13, -0.24, -0.13, -0.02, -0.34, -0.02, 0.34, -0.24, 0.13, -0.42, 0.13});
    cairo_fill(cr);
}

// The fill takes the whole current path, so anything still unstroked must be drawn before this is
// called.
void ballShape(cairo_t* cr, double x, double y, double r) {
    circle(cr, x, y, r);
    cairo_fill(cr);
}

// The table is built on the first call and kept for the life of the program, so the reference
// stays valid.
const std::map<std::string, GlyphFn>& glyphs() {
    static const std::map<std::string, GlyphFn> table = {
        {"pause", [](cairo_t* cr) {
             roundedRect(cr, -0.3, -0.36, 0.2, 0.72, 0.06);
             roundedRect(cr, 0.1, -0.36, 0.2, 0.72, 0.06);
             cairo_fill(cr);
         }},
        {"play", [](cairo_t* cr) {
             const double p[] = {-0.22, -0.38, 0.38, 0.0, -0.22, 0.38};
             // The count is in points, not numbers: six values make 3. It has to change together
             // with the array.
             roundedPolygon(cr, p, 3, 0.06);
             cairo_fill(cr);
         }},
        {"back", [](cairo_t* cr) {
             cairo_move_to(cr, 0.34, 0);
             cairo_line_to(cr, -0.2, 0);
             strokeRound(cr, 0.15);
             cairo_move_to(cr, 0.02, -0.3);
             cairo_line_to(cr, -0.3, 0);
             cairo_line_to(cr, 0.02, 0.3);
             strokeRound(cr, 0.15);
         }},
        {"undo", [](cairo_t* cr) {
             cairo_arc(cr, 0.04, 0.06, 0.3, -M_PI * 0.95, M_PI * 0.55);
             strokeRound(cr, 0.14);
             arrowHead(cr, -0.27, 0.0, -M_PI / 2 + 0.15, 0.28);
         }},
        {"sound_on", [](cairo_t* cr) {
             speaker(cr);
             cairo_arc(cr, 0.02, 0, 0.2, -0.8, 0.8);
             // Stroked before the next arc is added, because cairo_arc would otherwise join the
             // two waves with a straight line.
             strokeRound(cr);
             cairo_arc(cr, 0.02, 0, 0.38, -0.8, 0.8);
             strokeRound(cr);
         }},
        {"sound_off", [](cairo_t* cr) {
             speaker(cr);
             cairo_move_to(cr, 0.14, -0.15);
             cairo_line_to(cr, 0.42, 0.15);
             // Moving without drawing starts a second line in the same path, so one stroke paints
             // both bars of the cross.
             cairo_move_to(cr, 0.42, -0.15);
             cairo_line_to(cr, 0.14, 0.15);
             strokeRound(cr);
         }},
        {"cart", [](cairo_t* cr) {
             cairo_move_to(cr, -0.44, -0.3);
             cairo_line_to(cr, -0.3, -0.3);
             cairo_line_to(cr, -0.18, 0.14);
             cairo_line_to(cr, 0.3, 0.14);
             cairo_line_to(cr, 0.4, -0.16);
             // The basket's rim ends on the slanted side, which at y = -0.16 runs through about x
             // = -0.26, so the round cap merges with it.
             cairo_line_to(cr, -0.24, -0.16);
             strokeRound(cr);
             ballShape(cr, -0.12, 0.32, 0.08);
             ballShape(cr, 0.24, 0.32, 0.08);
         }},
        {"help", [](cairo_t* cr) {
             cairo_arc(cr, 0, -0.14, 0.2, -M_PI, M_PI * 0.35);
             // Continues from the arc's lower right end back to the middle, which forms the stem
             // above the dot.
             cairo_line_to(cr, 0, 0.14);
             strokeRound(cr, 0.14);
             ballShape(cr, 0, 0.36, 0.08);
         }},
        {"warning", [](cairo_t* cr) {
             cairo_move_to(cr, 0, -0.34);
             cairo_line_to(cr, 0, 0.1);
             strokeRound(cr, 0.16);
             ballShape(cr, 0, 0.34, 0.09);
         }},
        {"eraser", [](cairo_t* cr) {
             cairo_save(cr);
             cairo_rotate(cr, -M_PI / 4);
             roundedRect(cr, -0.4, -0.2, 0.8, 0.4, 0.08);
             cairo_fill(cr);
             // Clears a band across the body to full transparency. The band is 0.44 tall against
             // the body's 0.4, so no thin edge is left at either side.
             cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
             cairo_rectangle(cr, -0.06, -0.22, 0.06, 0.44);
             cairo_fill(cr);
             // Brings back the normal operator as well as the unrotated axes, both of which the
             // ground line below needs.
             cairo_restore(cr);
             cairo_move_to(cr, -0.4, 0.42);
             cairo_line_to(cr, 0.42, 0.42);
             strokeRound(cr, 0.08);
         }},
        {"addballs", [](cairo_t* cr) {
             ballShape(cr, -0.18, 0.16, 0.2);
             ballShape(cr, 0.16, 0.24, 0.14);
             cairo_move_to(cr, 0.24, -0.42);
             cairo_line_to(cr, 0.24, -0.02);
             cairo_move_to(cr, 0.04, -0.22);
             cairo_line_to(cr, 0.44, -0.22);
             strokeRound(cr, 0.13);
         }},
        {"hammer", [](cairo_t* cr) {
             cairo_save(cr);
             // The hammer is described upright and turned as a whole; with y down, a positive
             // angle tips the head to the upper right.
             cairo_rotate(cr, M_PI / 4);
             roundedRect(cr, -0.06, -0.12, 0.12, 0.6, 0.05);
             cairo_fill(cr);
             roundedRect(cr, -0.32, -0.42, 0.64, 0.28, 0.07);
             cairo_fill(cr);
             cairo_restore(cr);
         }},
        {"quake", [](cairo_t* cr) {
             cairo_move_to(cr, -0.46, 0.04);
             cairo_line_to(cr, -0.28, 0.04);
             cairo_line_to(cr, -0.16, -0.3);
             cairo_line_to(cr, 0.0, 0.34);
             cairo_line_to(cr, 0.14, -0.16);
             cairo_line_to(cr, 0.24, 0.04);
             cairo_line_to(cr, 0.46, 0.04);
             strokeRound(cr, 0.11);
         }},
        {"bolt", [](cairo_t* cr) {
             const double p[] = {0.08, -0.46, -0.28, 0.06, -0.02, 0.06, -0.1, 0.46, 0.28, -0.08, 0.02, -0.08};
             roundedPolygon(cr, p, 6, 0.03);
             cairo_fill(cr);
         }},
        {"video", [](cairo_t* cr) {
             roundedRect(cr, -0.44, -0.24, 0.6, 0.48, 0.1);
             cairo_fill(cr);
             // The lens starts at 0.2 while the body ends at 0.16, which leaves a gap of 0.04
             // between the two.
             poly(cr, {0.2, -0.04, 0.44, -0.22, 0.44, 0.22, 0.2, 0.04});
             cairo_fill(cr);
         }},
        {"like", [](cairo_t* cr) {
             roundedRect(cr, -0.42, -0.04, 0.16, 0.42, 0.04);
             cairo_fill(cr);
             // Outline of the hand, from the wrist up to the thumb, round its tip, then along the
             // fist and back. It starts at x = -0.2, and the cuff ends at -0.26, so a slit
             // separates them.
             cairo_move_to(cr, -0.2, -0.04);
             cairo_line_to(cr, -0.02, -0.42);
             cairo_curve_to(cr, 0.08, -0.46, 0.14, -0.38, 0.1, -0.26);
             cairo_line_to(cr, 0.06, -0.1);
             cairo_line_to(cr, 0.34, -0.1);
             cairo_curve_to(cr, 0.46, -0.1, 0.46, 0.02, 0.4, 0.06);
             cairo_line_to(cr, 0.32, 0.34);
             cairo_curve_to(cr, 0.3, 0.4, 0.26, 0.38, 0.2, 0.38);
             cairo_line_to(cr, -0.2, 0.38);
             cairo_close_path(cr);
             cairo_fill(cr);
         }},
        {"star", [](cairo_t* cr) {
             star(cr, 0, 0.03, 0.48, 0.22);
             cairo_fill(cr);
         }},
        {"crown", [](cairo_t* cr) {
             const double p[] = {-0.42, 0.3, -0.44, -0.26, -0.2, -0.02, 0, -0.36, 0.2, -0.02, 0.44, -0.26, 0.42, 0.3};
             roundedPolygon(cr, p, 7, 0.04);
             cairo_fill(cr);
         }},
        {"target", [](cairo_t* cr) {
             cairo_arc(cr, 0, 0, 0.36, 0, 2 * M_PI);
             // With a width of 0.12 around radius 0.36, the ring covers 0.30 to 0.42 and stays
             // clear of the 0.14 dot.
             strokeRound(cr);
             ballShape(cr, 0, 0, 0.14);
         }},
        {"collect", [](cairo_t* cr) {
             cairo_move_to(cr, 0, -0.44);
             cairo_line_to(cr, 0, 0.06);
             strokeRound(cr, 0.14);
             // The tip reaches y = 0.251, just above the tray, whose stroke begins at 0.38 - 0.06
             // = 0.32.
             arrowHead(cr, 0, 0.16, M_PI / 2, 0.26);
             cairo_move_to(cr, -0.4, 0.16);
             cairo_line_to(cr, -0.4, 0.38);
             cairo_line_to(cr, 0.4, 0.38);
             cairo_line_to(cr, 0.4, 0.16);
             strokeRound(cr);
         }},
        {"fastforward", [](cairo_t* cr) {
             const double a[] = {-0.44, -0.3, 0.0, 0.0, -0.44, 0.3};
             const double b[] = {0.0, -0.3, 0.44, 0.0, 0.0, 0.3};
             roundedPolygon(cr, a, 3, 0.05);
             roundedPolygon(cr, b, 3, 0.05);
             // One fill paints both triangles; the tip of the first meets the base of the second
             // at x = 0.
             cairo_fill(cr);
         }},
        {"next", [](cairo_t* cr) {
             const double a[] = {-0.36, -0.32, 0.16, 0.0, -0.36, 0.32};
             roundedPolygon(cr, a, 3, 0.05);
             cairo_fill(cr);
             roundedRect(cr, 0.2, -0.32, 0.14, 0.64, 0.04);
             cairo_fill(cr);
         }},
        {"flag", [](cairo_t* cr) {
             cairo_move_to(cr, -0.28, 0.44);
             cairo_line_to(cr, -0.28, -0.4);
             strokeRound(cr);
             cairo_move_to(cr, -0.24, -0.4);
             cairo_curve_to(cr, -0.04, -0.5, 0.12, -0.28, 0.38, -0.36);
             cairo_line_to(cr, 0.38, 0.02);
             // The lower edge is the upper one moved down by 0.38 and run backwards, so the cloth
             // keeps an even height. A change to one curve needs the same change in the other.
             cairo_curve_to(cr, 0.12, 0.1, -0.04, -0.12, -0.24, -0.02);
             cairo_close_path(cr);
             cairo_fill(cr);
         }},
        {"split", [](cairo_t* cr) {
             ballShape(cr, -0.26, 0.22, 0.14);
             cairo_move_to(cr, -0.12, 0.08);
             cairo_line_to(cr, 0.08, -0.12);
             cairo_line_to(cr, 0.3, -0.34);
             // Returns to the fork at (0.08, -0.12) so that the second branch grows from the same
             // point as the first.
             cairo_move_to(cr, 0.08, -0.12);
             cairo_line_to(cr, 0.34, 0.04);
             strokeRound(cr);
             arrowHead(cr, 0.34, -0.38, -M_PI / 4, 0.2);
             arrowHead(cr, 0.4, 0.08, M_PI / 6, 0.2);
         }},
        {"gear", [](cairo_t* cr) {
             for (int i = 0; i < 8; ++i) {
                 // Saved and restored for each tooth so that the turns do not add up; tooth i
                 // stands at i * 45 degrees. The teeth reach in to 0.26 and so overlap the wheel
                 // of radius 0.3.
                 cairo_save(cr);
                 cairo_rotate(cr, i * M_PI / 4);
                 roundedRect(cr, -0.09, -0.46, 0.18, 0.2, 0.04);
                 cairo_fill(cr);
                 cairo_restore(cr);
             }
             cairo_arc(cr, 0, 0, 0.3, 0, 2 * M_PI);
             // The inner circle runs the opposite way, so under cairo's default winding rule the
             // two cancel and leave a hole. Run the same way, it would be filled.
             cairo_arc_negative(cr, 0, 0, 0.13, 2 * M_PI, 0);
             cairo_fill(cr);
         }},
        {"leaderboard", [](cairo_t* cr) {
             // All three bars end at y = 0.38, so a new height needs a new top as well: -0.04 +
             // 0.42, -0.36 + 0.74 and 0.1 + 0.28.
             roundedRect(cr, -0.42, -0.04, 0.26, 0.42, 0.04);
             roundedRect(cr, -0.13, -0.36, 0.26, 0.74, 0.04);
             roundedRect(cr, 0.16, 0.1, 0.26, 0.28, 0.04);
             cairo_fill(cr);
         }},
        {"check", [](cairo_t* cr) {
             cairo_move_to(cr, -0.34, 0.02);
             cairo_line_to(cr, -0.1, 0.28);
             cairo_line_to(cr, 0.36, -0.26);
             strokeRound(cr, 0.16);
         }},
        {"cross", [](cairo_t* cr) {
             cairo_move_to(cr, -0.28, -0.28);
             cairo_line_to(cr, 0.28, 0.28);
             cairo_move_to(cr, 0.28, -0.28);
             cairo_line_to(cr, -0.28, 0.28);
             strokeRound(cr, 0.15);
         }},
        {"lock", [](cairo_t* cr) {
             roundedRect(cr, -0.34, -0.06, 0.68, 0.5, 0.08);
             cairo_fill(cr);
             cairo_arc(cr, 0, -0.12, 0.2, M_PI, 2 * M_PI);
             // The right leg continues the arc, while the left needs a line of its own. Both end
             // at -0.04, just inside the body, whose top is at -0.06.
             cairo_line_to(cr, 0.2, -0.04);
             cairo_move_to(cr, -0.2, -0.04);
             cairo_line_to(cr, -0.2, -0.12);
             strokeRound(cr);
         }},
        {"coin", [](cairo_t* cr) {
             cairo_arc(cr, 0, 0, 0.4, 0, 2 * M_PI);
             // Reversed like the hole of the gear, which leaves a ring 0.11 wide. It is filled
             // before the star is added, so that the star does not become part of the ring's path.
             cairo_arc_negative(cr, 0, 0, 0.29, 2 * M_PI, 0);
             cairo_fill(cr);
             star(cr, 0, 0.01, 0.2, 0.09);
             cairo_fill(cr);
         }},
        {"ball", [](cairo_t* cr) { ballShape(cr, 0, 0, 0.36); }},
        {"balls", [](cairo_t* cr) {
             ballShape(cr, -0.18, 0.14, 0.22);
             ballShape(cr, 0.22, -0.16, 0.16);
             ballShape(cr, 0.26, 0.3, 0.1);
         }},
        {"puzzle", [](cairo_t* cr) {
             roundedRect(cr, -0.38, -0.26, 0.64, 0.64, 0.06);
             // The knobs are centred 0.04 outside the top and right edges, so they stick out yet
             // still overlap the body.
             circle(cr, -0.06, -0.3, 0.13);
             circle(cr, 0.3, 0.06, 0.13);
             cairo_fill(cr);
         }},
        {"infinity", [](cairo_t* cr) {
             // Four curves make two loops that start and end at the origin. The control points on
             // either side of the centre mirror each other, such as (0.16, 0.26) and (-0.16,
             // -0.26), so the line crosses without a kink.
             cairo_move_to(cr, 0, 0);
             cairo_curve_to(cr, 0.16, -0.26, 0.44, -0.26, 0.44, 0);
             cairo_curve_to(cr, 0.44, 0.26, 0.16, 0.26, 0, 0);
             cairo_curve_to(cr, -0.16, -0.26, -0.44, -0.26, -0.44, 0);
             cairo_curve_to(cr, -0.44, 0.26, -0.16, 0.26, 0, 0);
             strokeRound(cr);
         }},
        {"blocks", [](cairo_t* cr) {
             roundedRect(cr, -0.42, -0.42, 0.38, 0.38, 0.07);
             roundedRect(cr, 0.04, -0.42, 0.38, 0.38, 0.07);
             // The lower block spans -0.2 to 0.18 and so straddles the 0.08 gap between the upper
             // two.
             roundedRect(cr, -0.2, 0.04, 0.38, 0.38, 0.07);
             cairo_fill(cr);
         }},
        {"quest", [](cairo_t* cr) {
             roundedRect(cr, -0.34, -0.42, 0.68, 0.84, 0.08);
             cairo_fill(cr);
             // The three lines, at y = -0.22, 0 and 0.22, are cut out of the page rather than
             // painted on it.
             cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
             for (int i = 0; i < 3; ++i) {
                 const double y = -0.22 + i * 0.22;
                 cairo_move_to(cr, -0.16, y);
                 cairo_line_to(cr, 0.2, y);
             }
             strokeRound(cr, 0.08);
             // Set back by hand, since this painter does not save the state before changing the
             // operator.
             cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
         }},
        {"trajectory", [](cairo_t* cr) {
             for (int i = 0; i < 6; ++i) {
                 // t runs from 0 to 1 over the six dots; dividing by 5.0 keeps it fractional. The
                 // dots climb from (-0.38, 0.38) to (0.26, -0.14) on a flattening curve while
                 // their radius grows from 0.05 to 0.075.
                 const double t = i / 5.0;
                 const double x = -0.38 + 0.64 * t;
                 const double y = 0.38 - 0.7 * t + 0.18 * t * t;
                 ballShape(cr, x, y, 0.05 + 0.025 * t);
             }
             arrowHead(cr, 0.36, -0.24, -0.75, 0.22);
         }},
        {"double", [](cairo_t* cr) {
             ballShape(cr, -0.16, 0.02, 0.22);
             // The centres are 0.38 apart, exactly the sum of the radii, so the balls just touch.
             ballShape(cr, 0.22, 0.02, 0.16);
         }},
        {"plus", [](cairo_t* cr) {
             cairo_move_to(cr, 0, -0.34);
             cairo_line_to(cr, 0, 0.34);
             cairo_move_to(cr, -0.34, 0);
             cairo_line_to(cr, 0.34, 0);
             strokeRound(cr, 0.16);
         }},
        {"home", [](cairo_t* cr) {
             // The roof reaches 0.4 to each side and the walls 0.28, which gives eaves of 0.12.
             const double p[] = {-0.4, -0.02, 0, -0.4, 0.4, -0.02, 0.28, -0.02, 0.28, 0.38, -0.28, 0.38, -0.28, -0.02};
             roundedPolygon(cr, p, 7, 0.04);
             cairo_fill(cr);
         }},
        {"replay", [](cairo_t* cr) {
             // The arc covers 1.75 * M_PI and leaves a gap of 45 degrees at the top; the arrow
             // head sits at the end where it starts.
             cairo_arc(cr, 0, 0, 0.32, -M_PI * 0.35, M_PI * 1.4);
             strokeRound(cr, 0.13);
             arrowHead(cr, 0.2, -0.28, -0.3, 0.26);
         }},
    };
    return table;
}

} // namespace

bool drawGlyph(cairo_t* cr, const std::string& name, double cx, double cy, double size, const Color& color) {
    const auto& table = glyphs();
    auto it = table.find(name);
    if (it == table.end()) {
        // An unknown name leaves the context untouched, and the caller learns of it only through
        // this result.
        return false;
    }
    // Drawn in a group so that cut-outs clear only the icon, never what lies beneath it.
    cairo_save(cr);
    cairo_push_group(cr);
    // Moving before scaling keeps cx and cy in the caller's units. For size 48 at cx = 100, the
    // box edge x = -0.5 lands at 100 - 24 = 76.
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, size, size);
    // Cairo does not save the path with the rest of the state, so a leftover would be drawn into
    // the icon. The caller in turn loses any path it had begun.
    cairo_new_path(cr);
    setColor(cr, color);
    it->second(cr);
    // Ends the group, which also undoes the move and scale made inside it, and makes the finished
    // icon the source for the paint that follows. The restore then gives the caller its own source
    // back.
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    cairo_restore(cr);
    return true;
}

} // namespace assetgen
