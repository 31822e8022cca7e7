/*
 * Draws the ball skins with cairo. drawBallSkin looks up a numbered skin in a table, scales the
 * context so that the ball has radius 1, clips to the disc and calls the skin's pattern function
 * with its rim and base colours. It then lays the same edge shading, gloss and rim line over each
 * pattern. The patterns can therefore paint past the edge and use fixed coordinates, but they rely
 * on that clip and scale being set before they run.
 */
#include "BallSkins.hpp"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

// Every skin draws in a unit disc (radius 1, y down) that the caller has clipped to.
struct Skin {
    const char* rim;                 // colour of the rim and glow
    const char* base;                // body colour
    // Called with the rim colour first and the base colour second; both have the same type, so a
    // swap would still compile.
    void (*pattern)(cairo_t*, const Color&, const Color&);
};

// Paints everything inside the clip; the round shape comes from the clip in drawBallSkin.
void fillDisc(cairo_t* cr, const Color& c) {
    setColor(cr, c);
    cairo_paint(cr);
}

void pearl(cairo_t* cr, const Color& rim, const Color&) {
    setRadial(cr, -0.15, -0.2, 0.0, 1.15, Color{1, 1, 1}, rim);
    cairo_paint(cr);
}

void heart(cairo_t* cr, const Color&, const Color& base) {
    fillDisc(cr, base);
    setColor(cr, Color{1, 1, 1, 0.95});
    // Starts at the lower tip, since y points down. The two curves mirror each other and meet in
    // the notch at (0, -0.25).
    cairo_move_to(cr, 0, 0.5);
    cairo_curve_to(cr, -0.75, 0.0, -0.45, -0.62, 0, -0.25);
    cairo_curve_to(cr, 0.45, -0.62, 0.75, 0.0, 0, 0.5);
    cairo_fill(cr);
}

void stripes(cairo_t* cr, const Color& rim, const Color& base) {
    fillDisc(cr, base);
    setColor(cr, rim.darker(0.35));
    cairo_save(cr);
    cairo_rotate(cr, -M_PI / 5);
    // i takes -3, -1, 1 and 3, so four bars lie at -0.84, -0.28, 0.28 and 0.84. Each is 3 long,
    // enough to cross the disc at any angle.
    for (int i = -3; i <= 3; i += 2) {
        cairo_rectangle(cr, -1.5, i * 0.28 - 0.13, 3, 0.26);
    }
    cairo_fill(cr);
    cairo_restore(cr);
}

void basket(cairo_t* cr, const Color&, const Color& base) {
    fillDisc(cr, base);
    setColor(cr, Color{0.15, 0.07, 0.02, 0.9});
    cairo_set_line_width(cr, 0.09);
    cairo_move_to(cr, -1, 0);
    cairo_line_to(cr, 1, 0);
    cairo_move_to(cr, 0, -1);
    cairo_line_to(cr, 0, 1);
    cairo_stroke(cr);
    // The circle's centre lies outside the ball, so only its inner side shows, coming as near as x
    // = -1.25 + 0.85 = -0.4. The stroke before it emptied the path; otherwise a line would join
    // the cross to this arc.
    cairo_arc(cr, -1.25, 0, 0.85, -0.9, 0.9);
    cairo_stroke(cr);
    cairo_arc(cr, 1.25, 0, 0.85, M_PI - 0.9, M_PI + 0.9);
    cairo_stroke(cr);
}

void iron(cairo_t* cr, const Color& rim, const Color& base) {
    setRadial(cr, -0.3, -0.35, 0.05, 1.3, base.lighter(0.7), base.darker(0.55));
    cairo_paint(cr);
    setColor(cr, rim.darker(0.2).alpha(0.8));
    cairo_set_line_width(cr, 0.07);
    circle(cr, 0, 0, 0.72);
    cairo_stroke(cr);
    // Eight rivets, 45 degrees apart, sit on the ring drawn above. They gather in one path and are
    // filled together after the loop.
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4;
        circle(cr, 0.72 * std::cos(a), 0.72 * std::sin(a), 0.07);
    }
    setColor(cr, base.lighter(0.5));
    cairo_fill(cr);
}

void dots(cairo_t* cr, const Color&, const Color& base) {
    fillDisc(cr, base);
    setColor(cr, Color{1, 1, 1, 0.92});
    // Each entry is x, y and radius. The outermost spot reaches 0.86 + 0.12 = 0.98, just inside
    // the edge.
    const double spots[][3] = {{0, 0, 0.26}, {-0.58, -0.42, 0.17}, {0.6, -0.38, 0.17}, {-0.6, 0.45, 0.17},
                               {0.58, 0.48, 0.17}, {0, -0.75, 0.13}, {0, 0.78, 0.13}, {-0.85, 0, 0.12},
                               {0.86, 0, 0.12}};
    for (const auto& s : spots) {
        circle(cr, s[0], s[1], s[2]);
    }
    cairo_fill(cr);
}

void eight(cairo_t* cr, const Color&, const Color& base) {
    fillDisc(cr, base);
    setColor(cr, Color{1, 1, 1});
    circle(cr, 0, -0.05, 0.48);
    cairo_fill(cr);
    // The digit takes the body colour, so it looks cut out of the white circle, whose centre it
    // shares.
    setColor(cr, base);
    textPath(cr, Font::Number, 0.62, "8", 0, -0.05);
    cairo_fill(cr);
}

void tennis(cairo_t* cr, const Color&, const Color& base) {
    fillDisc(cr, base);
    setColor(cr, Color{1, 1, 1, 0.95});
    cairo_set_line_width(cr, 0.12);
    // The two seams mirror each other and come nearest at x = -0.35 and 0.35.
    cairo_arc(cr, -1.35, 0, 1.0, -0.8, 0.8);
    cairo_stroke(cr);
    cairo_arc(cr, 1.35, 0, 1.0, M_PI - 0.8, M_PI + 0.8);
    cairo_stroke(cr);
}

void planet(cairo_t* cr, const Color& rim, const Color& base) {
    setColor(cr, Color::hex("#140A33"));
    cairo_paint(cr);
    for (int i = 0; i < 7; ++i) {
        // The remainder scatters the stars without random numbers, so each run draws the same
        // picture. For i = 3, 1.83 wraps to 0.33 and y is -0.42.
        circle(cr, -0.8 + i * 0.27, -0.75 + std::fmod(i * 0.61, 1.5), 0.03);
    }
    setColor(cr, Color{1, 1, 1, 0.8});
    cairo_fill(cr);
    setRadial(cr, -0.2, -0.25, 0.05, 0.8, base.lighter(0.4), base.darker(0.3));
    circle(cr, 0, 0, 0.62);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_rotate(cr, -0.35);
    cairo_scale(cr, 1, 0.28);
    setColor(cr, rim);
    cairo_set_line_width(cr, 0.28);
    // With y down, 0 to pi is the lower half, so the ring passes only in front of the planet. It
    // is stroked while the scale still holds, which flattens the pen too: 0.28 wide at the sides,
    // but about 0.08 at the lowest point.
    cairo_arc(cr, 0, 0, 0.92, 0, M_PI);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void soccer(cairo_t* cr, const Color&, const Color& base) {
    fillDisc(cr, base);
    setColor(cr, Color::hex("#1B1B2E"));
    auto pentagon = [&](double x, double y, double r, double rot) {
        // Without a new sub-path, a line would run from the previous pentagon to this one.
        cairo_new_sub_path(cr);
        for (int i = 0; i < 5; ++i) {
            const double a = rot - M_PI / 2 + i * 2 * M_PI / 5;
            cairo_line_to(cr, x + r * std::cos(a), y + r * std::sin(a));
        }
        cairo_close_path(cr);
    };
    pentagon(0, 0, 0.34, 0);
    for (int i = 0; i < 5; ++i) {
        // The outer pentagons lie 36 degrees off the corners of the middle one and are centred on
        // the edge, so the clip cuts them. Their turn points one corner outwards, leaving a flat
        // side facing the centre.
        const double a = -M_PI / 2 + i * 2 * M_PI / 5 + M_PI / 5;
        pentagon(1.0 * std::cos(a), 1.0 * std::sin(a), 0.3, a + M_PI / 2);
    }
    cairo_fill(cr);
    cairo_set_line_width(cr, 0.06);
    for (int i = 0; i < 5; ++i) {
        // These seams start at the corners of the middle pentagon, hence the same radius 0.34 and
        // the same angles.
        const double a = -M_PI / 2 + i * 2 * M_PI / 5;
        cairo_move_to(cr, 0.34 * std::cos(a), 0.34 * std::sin(a));
        cairo_line_to(cr, 0.75 * std::cos(a), 0.75 * std::sin(a));
    }
    cairo_stroke(cr);
}

void smiley(cairo_t* cr, const Color&, const Color& base) {
    setRadial(cr, -0.2, -0.3, 0.1, 1.1, base.lighter(0.35), base);
    cairo_paint(cr);
    setColor(cr, Color::hex("#3A2100"));
    cairo_save(cr);
    // The scale makes the eyes ovals and moves them as well: y becomes -0.17 * 1.5 = -0.255. Cairo
    // applies it as points are added, so filling after the restore keeps the shape.
    cairo_scale(cr, 1, 1.5);
    circle(cr, -0.3, -0.17, 0.11);
    circle(cr, 0.3, -0.17, 0.11);
    cairo_restore(cr);
    cairo_fill(cr);
    cairo_set_line_width(cr, 0.12);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_arc(cr, 0, 0.05, 0.48, 0.35, M_PI - 0.35);
    cairo_stroke(cr);
}

void gem(cairo_t* cr, const Color& rim, const Color& base) {
    fillDisc(cr, base.darker(0.2));
    const int n = 8;
    for (int i = 0; i < n; ++i) {
        const double a0 = i * 2 * M_PI / n, a1 = (i + 1) * 2 * M_PI / n;
        // The shade runs from 0 to 1 and peaks at 225 degrees, the upper left, which agrees with
        // the gloss. The facet at 45 degrees gets 0 and keeps the plain base colour.
        const double shade = 0.5 + 0.5 * std::cos(a0 + M_PI * 0.75);
        setColor(cr, base.mix(rim.lighter(0.6), shade * 0.8));
        cairo_move_to(cr, 0.45 * std::cos(a0), 0.45 * std::sin(a0));
        // The outer side of a facet is a straight line, so radius 1.1 is needed: its middle is at
        // 1.1 * cos(22.5°), about 1.02, still outside the disc.
        cairo_line_to(cr, 1.1 * std::cos(a0), 1.1 * std::sin(a0));
        cairo_line_to(cr, 1.1 * std::cos(a1), 1.1 * std::sin(a1));
        cairo_line_to(cr, 0.45 * std::cos(a1), 0.45 * std::sin(a1));
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    cairo_new_sub_path(cr);
    for (int i = 0; i < n; ++i) {
        const double a = i * 2 * M_PI / n;
        cairo_line_to(cr, 0.45 * std::cos(a), 0.45 * std::sin(a));
    }
    cairo_close_path(cr);
    setColor(cr, rim.lighter(0.55));
    // Keeps the path, so the outline below can stroke the same octagon.
    cairo_fill_preserve(cr);
    setColor(cr, Color{1, 1, 1, 0.6});
    cairo_set_line_width(cr, 0.04);
    cairo_stroke(cr);
}

void fire(cairo_t* cr, const Color& rim, const Color& base) {
    setVertical(cr, -1, 1, base, rim.darker(0.3));
    cairo_paint(cr);
    // `s` scales the flame about the centre. At 0.6 it reaches from 0.51 down to -0.51 up, inside
    // the large one, and must be drawn after it.
    auto flame = [&](double s, const Color& c) {
        setColor(cr, c);
        cairo_move_to(cr, 0, 0.85 * s);
        cairo_curve_to(cr, -0.75 * s, 0.6 * s, -0.55 * s, -0.2 * s, -0.1 * s, -0.85 * s);
        cairo_curve_to(cr, -0.05 * s, -0.35 * s, 0.25 * s, -0.35 * s, 0.3 * s, -0.6 * s);
        cairo_curve_to(cr, 0.75 * s, -0.1 * s, 0.65 * s, 0.6 * s, 0, 0.85 * s);
        cairo_fill(cr);
    };
    flame(1.0, Color::hex("#FFB52E"));
    flame(0.6, Color::hex("#FFF3A0"));
}

void ice(cairo_t* cr, const Color& rim, const Color& base) {
    setRadial(cr, -0.2, -0.3, 0.1, 1.2, base.lighter(0.5), rim);
    cairo_paint(cr);
    setColor(cr, Color{1, 1, 1, 0.95});
    cairo_set_line_width(cr, 0.09);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 6; ++i) {
        const double a = i * M_PI / 3;
        const double cx = std::cos(a), sy = std::sin(a);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 0.7 * cx, 0.7 * sy);
        const double bx = 0.42 * cx, by = 0.42 * sy;
        // Two barbs leave each arm at 0.42 of the radius, 0.8 radians to either side. All six arms
        // are stroked as one path.
        cairo_move_to(cr, bx, by);
        cairo_line_to(cr, bx + 0.22 * std::cos(a + 0.8), by + 0.22 * std::sin(a + 0.8));
        cairo_move_to(cr, bx, by);
        cairo_line_to(cr, bx + 0.22 * std::cos(a - 0.8), by + 0.22 * std::sin(a - 0.8));
    }
    cairo_stroke(cr);
}

void eye(cairo_t* cr, const Color& rim, const Color& base) {
    fillDisc(cr, base);
    setRadial(cr, 0.08, 0.05, 0.05, 0.5, rim.lighter(0.3), rim.darker(0.3));
    circle(cr, 0.08, 0.05, 0.48);
    cairo_fill(cr);
    setColor(cr, Color::hex("#0A0A18"));
    circle(cr, 0.08, 0.05, 0.22);
    cairo_fill(cr);
    setColor(cr, Color{1, 1, 1});
    // The glint is drawn last and a little up and left of the pupil's centre, so it overlaps the
    // pupil's edge.
    circle(cr, -0.02, -0.06, 0.08);
    cairo_fill(cr);
}

void galaxy(cairo_t* cr, const Color& rim, const Color& base) {
    setRadial(cr, 0, 0, 0.05, 1.1, rim.lighter(0.2), base);
    cairo_paint(cr);
    setColor(cr, rim.lighter(0.5).alpha(0.55));
    cairo_set_line_width(cr, 0.16);
    for (int arm = 0; arm < 2; ++arm) {
        cairo_new_path(cr);
        for (int i = 0; i <= 30; ++i) {
            const double t = i / 30.0;
            // The second arm starts half a turn from the first. Each turns 3.2 radians while its
            // radius grows from 0.1 to 0.95.
            const double a = arm * M_PI + t * 3.2;
            const double r = 0.1 + 0.85 * t;
            cairo_line_to(cr, r * std::cos(a), r * std::sin(a));
        }
        cairo_stroke(cr);
    }
    setColor(cr, Color{1, 1, 1, 0.95});
    const double stars[][3] = {{-0.5, -0.5, 0.06}, {0.55, -0.3, 0.05}, {0.3, 0.6, 0.06}, {-0.6, 0.35, 0.04},
                               {0.1, -0.75, 0.04}, {0.75, 0.25, 0.04}};
    for (const auto& s : stars) {
        circle(cr, s[0], s[1], s[2]);
    }
    circle(cr, 0, 0, 0.12);
    cairo_fill(cr);
}

void rainbow(cairo_t* cr, const Color&, const Color&) {
    const char* ramp[] = {"#23D5F5", "#2F8CFF", "#5A5CFF", "#9B4DFF", "#E04BE0", "#FF4F7B", "#FF7A3D", "#FFB52E",
                          "#FFE347"};
    const int n = 9;
    for (int i = 0; i < n; ++i) {
        setColor(cr, Color::hex(ramp[i]));
        cairo_move_to(cr, 0, 0);
        // Nine wedges of 40 degrees start at the top. The extra 0.01 radians overlaps the next
        // wedge, so no thin gap shows between their smoothed edges; radius 1.5 leaves the cutting
        // to the clip.
        cairo_arc(cr, 0, 0, 1.5, i * 2 * M_PI / n - M_PI / 2, (i + 1) * 2 * M_PI / n - M_PI / 2 + 0.01);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    setRadial(cr, 0, 0, 0, 0.55, Color{1, 1, 1, 0.9}, Color{1, 1, 1, 0});
    cairo_paint(cr);
}

void yinyang(cairo_t* cr, const Color&, const Color&) {
    const Color dark = Color::hex("#111126"), light = Color{0.97, 0.97, 1};
    fillDisc(cr, light);
    setColor(cr, dark);
    // The dark shape is the right half of the disc. The second arc runs back up through the right
    // and takes the lower bulge away; the third goes through the left and adds the upper one. Each
    // dot then takes the other colour.
    cairo_arc(cr, 0, 0, 1.05, -M_PI / 2, M_PI / 2);
    cairo_arc_negative(cr, 0, 0.5, 0.5, M_PI / 2, -M_PI / 2);
    cairo_arc(cr, 0, -0.5, 0.5, M_PI / 2, 3 * M_PI / 2);
    cairo_close_path(cr);
    cairo_fill(cr);
    circle(cr, 0, 0.5, 0.14);
    cairo_fill(cr);
    setColor(cr, light);
    circle(cr, 0, -0.5, 0.14);
    cairo_fill(cr);
}

void goldstar(cairo_t* cr, const Color& rim, const Color& base) {
    setRadial(cr, -0.25, -0.3, 0.05, 1.2, base.lighter(0.5), rim.darker(0.35));
    cairo_paint(cr);
    // The darker star is drawn first and slightly down and right, so it shows as a shadow of the
    // one above it.
    star(cr, 0.03, 0.05, 0.72, 0.32);
    setColor(cr, rim.darker(0.45).alpha(0.6));
    cairo_fill(cr);
    star(cr, 0, 0, 0.72, 0.32);
    setVertical(cr, -0.7, 0.7, Color{1, 1, 0.85}, base);
    cairo_fill(cr);
}

void plasma(cairo_t* cr, const Color& rim, const Color& base) {
    fillDisc(cr, Color::hex("#0B0630"));
    cairo_set_line_width(cr, 0.13);
    for (int i = 0; i < 4; ++i) {
        // Rim and base colours take turns, each ring lighter than plain by 0, 0.15, 0.30 and 0.45;
        // the radii shrink from 0.86 to 0.20.
        setColor(cr, (i % 2 == 0 ? rim : base).lighter(0.15 * i));
        circle(cr, 0, 0, 0.86 - i * 0.22);
        cairo_stroke(cr);
    }
    setColor(cr, Color{1, 1, 1});
    circle(cr, 0, 0, 0.12);
    cairo_fill(cr);
}

// A skin's number is its place in this table counted from 1, so inserting or moving an entry
// changes what existing numbers draw. An entry left out at the end would have null pointers, so
// the table must grow together with BALL_SKIN_COUNT.
const Skin SKINS[BALL_SKIN_COUNT] = {
    {"#23D5F5", "#FFFFFF", pearl},   {"#2F8CFF", "#2F8CFF", heart},    {"#3BD14A", "#8DF25A", stripes},
    {"#FF7A3D", "#FF8A3D", basket},  {"#9AA7C7", "#B8C3DD", iron},     {"#FF4F9B", "#FF6FAE", dots},
    {"#6E6EFF", "#15152A", eight},   {"#D9F23A", "#D4F04C", tennis},   {"#B86CFF", "#9B4DFF", planet},
    {"#E0E6FF", "#F4F6FF", soccer},  {"#FFD23A", "#FFD84A", smiley},   {"#23F5D5", "#1FB8C9", gem},
    {"#FF4F3D", "#FF7A3D", fire},    {"#7FD8FF", "#CFF3FF", ice},      {"#2F8CFF", "#F6F7FF", eye},
    {"#E04BE0", "#1A0B3A", galaxy},  {"#FFFFFF", "#FFFFFF", rainbow},  {"#C7C7E0", "#FFFFFF", yinyang},
    {"#FFB52E", "#FFE347", goldstar}, {"#E04BE0", "#23D5F5", plasma},
};

} // namespace

// Numbers out of range take the nearest skin: 0 gives the first and a number too high gives the
// last.
Color ballSkinColor(int skin) { return Color::hex(SKINS[std::clamp(skin, 1, BALL_SKIN_COUNT) - 1].rim); }

void drawBallSkin(cairo_t* cr, int skin, double cx, double cy, double r) {
    const Skin& s = SKINS[std::clamp(skin, 1, BALL_SKIN_COUNT) - 1];
    const Color rim = Color::hex(s.rim), base = Color::hex(s.base);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, r, r);
    // Everything is drawn into a group and then painted once as a finished picture. Resetting the
    // clip below affects only the group, and the caller's own clip still applies when the group is
    // painted.
    cairo_push_group(cr);
    circle(cr, 0, 0, 1);
    cairo_clip(cr);
    s.pattern(cr, rim, base);
    // Shading: the edge darkens and takes the skin's colour, a white-hot gloss sits top-left.
    setRadial(cr, -0.1, -0.15, 0.55, 1.05, Color{0, 0, 0, 0}, rim.darker(0.45).alpha(0.55));
    cairo_paint(cr);
    cairo_save(cr);
    cairo_translate(cr, -0.32, -0.42);
    // Flattens the gloss to an ellipse, 0.42 wide and 0.294 high from its centre.
    cairo_scale(cr, 1.0, 0.7);
    setRadial(cr, 0, 0, 0, 0.42, Color{1, 1, 1, 0.85}, Color{1, 1, 1, 0});
    circle(cr, 0, 0, 0.42);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_reset_clip(cr);
    setColor(cr, rim.lighter(0.35));
    cairo_set_line_width(cr, 0.07);
    // The line is 0.07 wide, so it covers 0.93 to exactly 1.0. The clip is gone by now, so the
    // line's own smoothing shapes the outer edge.
    circle(cr, 0, 0, 0.965);
    cairo_stroke(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    cairo_restore(cr);
}

} // namespace assetgen
