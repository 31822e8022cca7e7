/*
 * Paints the game's interface pieces: buttons, icons, ribbons, bars, shop cards, panels and small
 * marks. A painter takes a canvas and named parameters, fills gaps with defaults and paints from
 * back to front. The button-like painters first call buttonBody, which draws the body and returns
 * the face rectangle, then place their content in fractions of it, so the content moves down with
 * a pressed face. A painter that must force a shape or colour changes a copy of the parameters.
 * Many shapes that also glow are lambdas, because the same drawing goes to the canvas and to the
 * glow.
 */
#include "Glyphs.hpp"
#include "Painters.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace assetgen {

namespace {

// The fallback is a font name too and passes through the same mapping. A name other than "number"
// or "text", misspelt ones included, ends as the title font.
Font fontParam(const Params& p, const std::string& fallback) {
    const std::string f = p.str("font", fallback);
    return f == "number" ? Font::Number : f == "text" ? Font::Text : Font::Title;
}

// White text or icon content with a soft dark drop shadow, for button faces.
void shadowed(cairo_t* cr, const std::function<void(cairo_t*, const Color&, double)>& draw) {
    // The callback runs twice, first for the shadow 3 units lower and then for the white content
    // that covers it. It has to apply the colour and the offset itself, or the shadow would show
    // in the wrong place or colour.
    draw(cr, Color{0.05, 0.02, 0.15, 0.35}, 3);
    draw(cr, Color{1, 1, 1}, 0);
}

// The button's face in canvas coordinates, with the shift of the pressed state already in y.
struct Face {
    double x, y, w, h;
};

// Draws a pressable button: glow, a darker lip below the face, the face with gloss; pressed
// drops the face onto the lip. Returns the face rectangle for the content.
Face buttonBody(Canvas& c, const Params& p) {
    const double w = c.width(), h = c.height();
    const std::string shape = p.str("shape", "pill");
    const Color base = colorParam(p, "color", "blue");
    const bool pressed = p.flag("pressed");
    // g is the free margin around the button and lip the height kept for the darker edge below.
    // The lip is taken off the face height in both states, so pressing moves the face without
    // resizing it. For 300 x 100, g = 6, lip = 7.92 and the face is 80.08 high, at y = 6 or,
    // pressed, 13.92.
    const double g = std::max(3.0, std::min(w, h) * 0.06);
    const double lip = std::max(7.0, (h - 2 * g) * 0.09);
    double fw = w - 2 * g, fh = h - 2 * g - lip, fx = g;
    // A round face takes the smaller side as its diameter and is centred across the width;
    // vertically it still starts at the top margin.
    if (shape == "round") {
        fw = fh = std::min(fw, fh);
        fx = (w - fw) / 2;
    }
    const double fy = g + (pressed ? lip : 0);
    // One outline serves the lip, the face and the gloss clip, so their edges agree; y is all that
    // differs between the calls. A shape other than "round" or "rect" becomes a pill.
    auto outline = [&](cairo_t* cr, double y) {
        if (shape == "round") {
            circle(cr, fx + fw / 2, y + fh / 2, fw / 2);
        } else if (shape == "rect") {
            roundedRect(cr, fx, y, fw, fh, std::min(fw, fh) * p.num("radius", 0.2));
        } else {
            pill(cr, fx, y, fw, fh);
        }
    };
    cairo_t* cr = c.cr();
    // The lip lies where a pressed face goes. Drawn first, it shows as a strip below a raised face
    // and is covered by a pressed one.
    outline(cr, g + lip);
    setVertical(cr, g + lip, g + lip + fh, base.darker(0.45), base.darker(0.7));
    cairo_fill(cr);
    const Color face = pressed ? base.darker(0.12) : base;
    neonBody(
        c, [&](cairo_t* g2) { outline(g2, fy); }, face, 0.3, 0.12, g * 0.8, pressed ? 0.3 : 0.45);
    // Glassy gloss over the upper half of the face.
    cairo_save(cr);
    // The gloss is a rounded rectangle whose corners could stick out of a round or pill-shaped
    // face, so it is clipped to the outline.
    outline(cr, fy);
    cairo_clip(cr);
    const double inset = std::min(fw, fh) * 0.08;
    roundedRect(cr, fx + inset, fy + inset * 0.6, fw - 2 * inset, fh * 0.46, std::min(fw, fh) * 0.3);
    setVertical(cr, fy, fy + fh * 0.5, Color{1, 1, 1, pressed ? 0.16 : 0.26}, Color{1, 1, 1, 0.02});
    cairo_fill(cr);
    cairo_restore(cr);
    return {fx, fy, fw, fh};
}

// Lays out an optional icon, price and text. The steps narrow textLeft and textRight in turn: the
// icon sets both, the price then pulls in the right end, and "textx" replaces both. The text comes
// last because its size depends on the room left by then.
void buttonContent(Canvas& c, const Params& p, const Face& f) {
    cairo_t* cr = c.cr();
    const std::string glyph = p.str("glyph"), text = p.str("text");
    const double cy = f.y + f.h * p.num("cy", 0.5);
    // The text takes the face's middle, or the room right of the icon when there is one.
    double textLeft = f.x + f.w * 0.1, textRight = f.x + f.w * 0.9;
    if (!glyph.empty()) {
        // An icon without text is larger and sits in the middle; beside text it shrinks and moves
        // to the left fifth. These are defaults, which the parameters can override.
        const double gs = f.h * p.num("glyphsize", text.empty() ? 0.62 : 0.5);
        const double gx = f.x + f.w * p.num("glyphx", text.empty() ? 0.5 : 0.2);
        shadowed(cr, [&](cairo_t* g, const Color& col, double d) { drawGlyph(g, glyph, gx, cy + d, gs, col); });
        // On a 300 x 80 face at x = 0 the icon is 40 wide in its default size, centred at 60, and
        // the text gets the room from 86 to 264.
        textLeft = gx + gs * 0.65;
        textRight = f.x + f.w * 0.88;
    }
    const std::string price = p.str("price");
    if (!price.empty()) {
        // A price on the right: coin then amount, in the number font.
        const double coinX = f.x + f.w * 0.7;
        // On the same face the coin sits at 210 with radius 17.6. The amount starts at 234 and
        // gets 54 units, and the text now has to end at 184.4.
        coinFace(cr, coinX, cy, f.h * 0.22, 1, 1);
        const double size = fitText(Font::Number, f.h * 0.42, price, f.w * 0.18);
        shadowed(cr, [&](cairo_t* g, const Color& col, double d) {
            textPath(g, Font::Number, size, price, coinX + f.h * 0.3, cy + d, Align::Left);
            setColor(g, col);
            cairo_fill(g);
        });
        textRight = coinX - f.h * 0.32;
    }
    // An explicit centre ignores the room worked out for icon and price, so the caller must choose
    // one that keeps clear of them. The half width is 90 % of the distance to the nearer edge: at
    // 0.6 of a 300 wide face the centre is 180 and the text runs from 72 to 288.
    if (p.has("textx")) {
        const double centre = f.x + f.w * p.num("textx", 0.5);
        const double half = std::min(centre - f.x, f.x + f.w - centre) * 0.9;
        textLeft = centre - half;
        textRight = centre + half;
    }
    if (!text.empty()) {
        const Font font = fontParam(p, "title");
        const double size = fitText(font, f.h * p.num("textsize", 0.46), text, textRight - textLeft);
        const double centre = (textLeft + textRight) / 2;
        shadowed(cr, [&](cairo_t* g, const Color& col, double d) {
            textPath(g, font, size, text, centre, cy + d);
            setColor(g, col);
            cairo_fill(g);
        });
    }
}

// The inner call is an argument, so the body is finished before the content is drawn over it.
void button(Canvas& c, const Params& p) { buttonContent(c, p, buttonBody(c, p)); }

// An icon on its own: white (or coloured) glyph, optionally on a glowing disc.
void icon(Canvas& c, const Params& p) {
    const double s = std::min(c.width(), c.height());
    const double cx = c.width() / 2.0, cy = c.height() / 2.0;
    const Color color = colorParam(p, "color", "#FFFFFF");
    cairo_t* cr = c.cr();
    // The mere presence of "disc" selects this look. The glyph is smaller to fit the disc, has no
    // drop shadow, and "glow" is not read because of the early return.
    if (p.has("disc")) {
        const Color disc = colorParam(p, "disc", "blue");
        neonBody(
            c, [&](cairo_t* g) { circle(g, cx, cy, s * 0.44); }, disc, 0.3, 0.15, s * 0.04, 0.5);
        drawGlyph(cr, p.str("glyph", "star"), cx, cy, s * 0.56, color);
        return;
    }
    // The dark copy goes first and 2 units lower, so the coloured glyph drawn next leaves just its
    // lower edge visible as a shadow.
    drawGlyph(cr, p.str("glyph", "star"), cx, cy + 2, s * 0.86, Color{0.05, 0.02, 0.15, 0.35});
    drawGlyph(cr, p.str("glyph", "star"), cx, cy, s * 0.86, color);
    if (p.flag("glow")) {
        c.glow([&](cairo_t* g) { drawGlyph(g, p.str("glyph", "star"), cx, cy, s * 0.86, color); }, s * 0.05, 0.6);
    }
}

// A coin face on its own (the small price coin of the power-up buttons).
void coinIcon(Canvas& c, const Params&) {
    // The width serves for both directions, so the canvas is expected to be square.
    const double s = c.width();
    coinFace(c.cr(), s / 2, s / 2, s * 0.46, 1, 1);
}

// A full-width title ribbon: a glossy band with neon edges and, optionally, the title text.
void banner(Canvas& c, const Params& p) {
    const double w = c.width(), h = c.height();
    const Color base = colorParam(p, "color", "violet");
    // The band is centred in the height, and what remains above and below is room for the glow.
    // With h = 100 and the default it runs from 19 to 81.
    const double bandH = h * p.num("band", 0.62);
    const double y0 = (h - bandH) / 2;
    cairo_t* cr = c.cr();
    // cairo_fill uses up the path, so the band is traced anew for the base, the vignette and the
    // gloss.
    auto band = [&](cairo_t* g) {
        cairo_move_to(g, 0, y0);
        cairo_line_to(g, w, y0);
        cairo_line_to(g, w, y0 + bandH);
        cairo_line_to(g, 0, y0 + bandH);
        cairo_close_path(g);
    };
    band(cr);
    setVertical(cr, y0, y0 + bandH, base.darker(0.15), base.darker(0.6));
    cairo_fill(cr);
    // Soft vignette towards both ends, so the ribbon melts into the panel.
    cairo_pattern_t* ends = cairo_pattern_create_linear(0, 0, w, 0);
    // The two inner stops have zero opacity, which leaves the middle half of the ribbon, where the
    // title sits, undarkened.
    cairo_pattern_add_color_stop_rgba(ends, 0, 0.02, 0.02, 0.1, 0.55);
    cairo_pattern_add_color_stop_rgba(ends, 0.25, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(ends, 0.75, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(ends, 1, 0.02, 0.02, 0.1, 0.55);
    band(cr);
    cairo_set_source(cr, ends);
    cairo_fill(cr);
    cairo_pattern_destroy(ends);
    band(cr);
    setVertical(cr, y0, y0 + bandH * 0.5, Color{1, 1, 1, 0.18}, Color{1, 1, 1, 0});
    cairo_fill(cr);
    auto edges = [&](cairo_t* g) {
        setColor(g, base.lighter(0.55));
        cairo_set_line_width(g, 4);
        cairo_move_to(g, 0, y0 + 2);
        cairo_line_to(g, w, y0 + 2);
        cairo_move_to(g, 0, y0 + bandH - 2);
        cairo_line_to(g, w, y0 + bandH - 2);
        cairo_stroke(g);
    };
    edges(cr);
    c.glow(edges, 8, 0.9, false);
    const std::string text = p.str("text");
    if (!text.empty()) {
        const double size = fitText(Font::Title, bandH * 0.62, text, w * 0.8);
        fancyText(c, Font::Title, size, text, w / 2, h / 2 + size * 0.04, Color{1, 1, 1}.mix(base, 0.15), size * 0.08);
    }
}

// A word with energy: title font, gradient fill, dark outline and a glow in its colour.
void word(Canvas& c, const Params& p) {
    const double w = c.width(), h = c.height();
    const std::string text = p.str("text", "Good!");
    const double size = fitText(Font::Title, h * 0.72, text, w * 0.86);
    cairo_t* cr = c.cr();
    // Moving the origin to the middle, turning and moving back rotates about the canvas centre, so
    // the word stays centred at any tilt. y points down, so the default of -4 degrees raises the
    // right end. The save keeps the rotation from reaching later drawing.
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_rotate(cr, p.num("tilt", -4) * M_PI / 180);
    cairo_translate(cr, -w / 2, -h / 2);
    fancyText(c, Font::Title, size, text, w / 2, h / 2, colorParam(p, "color", "cyan"), size * 0.1);
    cairo_restore(cr);
}

// Progress tracks and fills: "track" is a dark inset groove, "fill" a glossy coloured bar,
// "white" a light bar meant to be tinted by the game.
void bar(Canvas& c, const Params& p) {
    const double w = c.width(), h = c.height();
    const std::string style = p.str("style", "fill");
    cairo_t* cr = c.cr();
    // A fill leaves 8 % of the height free around the pill; other styles keep a margin of 1. An
    // unknown style is coloured like a fill but gets the narrow margin.
    const double m = style == "fill" ? h * 0.08 : 1;
    if (style == "track") {
        pill(cr, m, m, w - 2 * m, h - 2 * m);
        setVertical(cr, 0, h, Color::hex("#070A24"), Color::hex("#1A2156"));
        cairo_fill_preserve(cr);
        setColor(cr, Color::hex("#4A58B8"));
        // Half of this width falls outside the path, which is just the margin of 1, so the rim
        // ends at the canvas edge.
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        return;
    }
    // The white style ignores "color", because its final colour comes from the tint.
    const Color base = style == "white" ? Color{0.92, 0.94, 1} : colorParam(p, "color", "green");
    neonBody(
        c, [&](cairo_t* g) { pill(g, m, m, w - 2 * m, h - 2 * m); }, base, 0.35, 0.2, m, style == "white" ? 0 : 0.5);
}

void starPicture(Canvas& c, const Params& p) {
    const double s = std::min(c.width(), c.height());
    const double cx = c.width() / 2.0, cy = c.height() / 2.0 + s * 0.02;
    const double ro = s * 0.44, ri = ro * 0.48;
    cairo_t* cr = c.cr();
    // The empty star is flat and returns early, so "color" matters for the filled one alone. The
    // path is kept after the fill so that the rim follows the same outline.
    if (!p.flag("filled")) {
        star(cr, cx, cy, ro, ri);
        setColor(cr, Color::hex("#0B0F33").alpha(0.85));
        cairo_fill_preserve(cr);
        setColor(cr, Color::hex("#3C4690"));
        cairo_set_line_width(cr, std::max(2.0, s * 0.035));
        // Round joins keep the sharp tips from growing long mitred spikes.
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
        return;
    }
    const Color gold = colorParam(p, "color", "gold");
    neonBody(
        c, [&](cairo_t* g) { star(g, cx, cy, ro * 0.96, ri * 0.96); }, gold, 0.1, 0.35, s * 0.04, 0.7);
}

// Stage buttons of the Puzzle grid: won (violet), the next to play (glowing green), locked.
void stage(Canvas& c, const Params& p) {
    const std::string state = p.str("state", "unlocked");
    // The copy overrides the caller's shape and colour, while other options such as "pressed" and
    // "radius" still reach buttonBody.
    Params q = p;
    q.set("shape", "rect");
    // Any state other than "current" and "locked" takes the indigo look, the default "unlocked"
    // included.
    q.set("color", state == "current" ? "green" : state == "locked" ? "#3A4272" : "indigo");
    const Face f = buttonBody(c, q);
    if (state == "locked") {
        drawGlyph(c.cr(), "lock", f.x + f.w / 2, f.y + f.h * 0.45, f.h * 0.42, Color{0.75, 0.8, 1, 0.75});
    }
}

// The count chooses a layout, not an exact number of coins: up to 3 draws three, up to 7 seven and
// up to 11 eleven. Larger counts build a heap of full rows, which may hold more coins than asked
// for.
void coinpile(Canvas& c, const Params& p) {
    const double s = c.width();
    const int count = p.integer("count", 3);
    cairo_t* cr = c.cr();
    double r = s * (count <= 3 ? 0.26 : count <= 7 ? 0.2 : 0.17);
    // Coins sit in rows from the back to the front, each row a little lower and wider.
    struct Spot {
        double x, y;
    };
    std::vector<Spot> spots;
    if (count > 11) {
        // A heap: row k from the back holds k + 1 coins, as many rows as the count fills.
        int rows = 1;
        while (rows * (rows + 1) / 2 < count) ++rows;
        // The front row's centres span 0.68 of the width whatever the number of rows. With five
        // rows dx = 0.17, the row runs from 0.16 to 0.84, and the radius of about 0.133 makes
        // neighbours overlap.
        const double dx = 0.68 / (rows - 1);
        r = s * dx * 0.78;
        for (int k = 0; k < rows; ++k) {
            for (int i = 0; i <= k; ++i) spots.push_back({0.5 + (i - k / 2.0) * dx, 0.2 + k * 0.54 / (rows - 1)});
        }
    } else if (count <= 3) {
        spots = {{0.36, 0.42}, {0.64, 0.42}, {0.5, 0.62}};
    } else if (count <= 7) {
        spots = {{0.5, 0.28}, {0.32, 0.44}, {0.68, 0.44}, {0.5, 0.5}, {0.26, 0.66}, {0.5, 0.7}, {0.74, 0.66}};
    } else {
        spots = {{0.5, 0.22}, {0.36, 0.34}, {0.64, 0.34}, {0.24, 0.48}, {0.5, 0.46}, {0.76, 0.48},
                 {0.34, 0.6},  {0.66, 0.6},  {0.2, 0.72},  {0.5, 0.7},  {0.8, 0.72}};
    }
    // List order is painting order: a later coin covers an earlier one, so reordering the spots
    // changes which coins lie in front.
    for (const Spot& spot : spots) {
        coinFace(cr, spot.x * s, spot.y * s, r, 1, 1);
    }
    // Both sparkles go into one path and are filled together, after the coins so that they lie on
    // top.
    star(cr, s * 0.8, s * 0.22, s * 0.07, s * 0.018, 4);
    star(cr, s * 0.2, s * 0.3, s * 0.05, s * 0.013, 4);
    setColor(cr, Color{1, 1, 0.9});
    cairo_fill(cr);
    c.glow(
        [&](cairo_t* g) {
            // The glow needs just the coins' silhouettes, so plain circles at the same spots and
            // radius stand in for the detailed faces.
            for (const Spot& spot : spots) {
                circle(g, spot.x * s, spot.y * s, r);
            }
            setColor(g, Color::hex("#FFB52E"));
            cairo_fill(g);
        },
        s * 0.04, 0.5);
}

// The shop card behind a skin: normal, pressed (a little lighter) and selected (gold rim).
void card(Canvas& c, const Params& p) {
    const double s = c.width();
    const std::string state = p.str("state", "n");
    cairo_t* cr = c.cr();
    const double m = s * 0.03;
    roundedRect(cr, m, m, s - 2 * m, s - 2 * m, s * 0.08);
    // "a" is the pressed look. "selected" shares the body of the normal card and differs in its
    // rim and glow.
    setVertical(cr, m, s - m, Color::hex(state == "a" ? "#2A3478" : "#1C2460").alpha(0.92),
                Color::hex(state == "a" ? "#1A2160" : "#10154A").alpha(0.92));
    cairo_fill(cr);
    // The light fades to zero exactly at the radius of the circle filled with it, so no edge shows
    // on the card.
    setRadial(cr, s / 2, s * 0.46, 0, s * 0.42, Color::hex("#5A5CFF").alpha(0.28), Color::hex("#5A5CFF").alpha(0));
    circle(cr, s / 2, s * 0.46, s * 0.42);
    cairo_fill(cr);
    const Color rim = state == "selected" ? Color::hex("#FFB52E") : Color::hex("#4A58B8");
    auto frame = [&](cairo_t* g) {
        roundedRect(g, m, m, s - 2 * m, s - 2 * m, s * 0.08);
        setColor(g, rim);
        // The selected rim scales with the card, 6.4 wide at s = 400, while the plain rim stays 3
        // at any size.
        cairo_set_line_width(g, state == "selected" ? s * 0.016 : 3);
        cairo_stroke(g);
    };
    frame(cr);
    if (state == "selected") {
        c.glow(frame, s * 0.02, 0.9);
    }
}

void hiddenball(Canvas& c, const Params&) {
    const double s = c.width();
    cairo_t* cr = c.cr();
    setRadial(cr, s * 0.4, s * 0.36, s * 0.05, s * 0.5, Color::hex("#3A4272"), Color::hex("#0E1236"));
    circle(cr, s / 2, s / 2, s * 0.42);
    cairo_fill(cr);
    setColor(cr, Color::hex("#5A68C8"));
    cairo_set_line_width(cr, s * 0.02);
    // The fill above cleared the path, so the circle is traced again for its rim.
    circle(cr, s / 2, s / 2, s * 0.42);
    cairo_stroke(cr);
    textPath(cr, Font::Title, s * 0.46, "?", s / 2, s / 2);
    setColor(cr, Color::hex("#8C98E8"));
    cairo_fill(cr);
}

void checkbox(Canvas& c, const Params& p) {
    const double s = c.width();
    const bool on = p.flag("on");
    // "color" has an effect in the checked state alone; an unchecked box is a fixed dull blue.
    const Color base = on ? colorParam(p, "color", "green") : Color::hex("#2A3166");
    neonBody(
        c, [&](cairo_t* g) { roundedRect(g, s * 0.08, s * 0.08, s * 0.84, s * 0.84, s * 0.2); }, base, 0.25, 0.2,
        s * 0.05, on ? 0.5 : 0.0);
    if (on) {
        drawGlyph(c.cr(), "check", s / 2, s / 2, s * 0.66, Color{1, 1, 1});
    }
}

// A sad ball face for a lost stage.
void face(Canvas& c, const Params& p) {
    const double s = c.width();
    cairo_t* cr = c.cr();
    const Color base = colorParam(p, "color", "rose");
    neonBody(
        c, [&](cairo_t* g) { circle(g, s / 2, s / 2, s * 0.42); }, base, 0.3, 0.25, s * 0.04, 0.5);
    setColor(cr, Color::hex("#2A0618"));
    circle(cr, s * 0.36, s * 0.42, s * 0.06);
    circle(cr, s * 0.64, s * 0.42, s * 0.06);
    cairo_fill(cr);
    cairo_set_line_width(cr, s * 0.05);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // With y pointing down, angles between pi and 2 pi lie on the upper half of the circle, so the
    // arc bends up in the middle and its ends hang, which makes the frown. The ends are near 0.67
    // s and the top is at 0.6 s. The fill before it left no current point, so no stray line leads
    // into the arc.
    cairo_arc(cr, s / 2, s * 0.78, s * 0.18, M_PI * 1.2, M_PI * 1.8);
    cairo_stroke(cr);
    setColor(cr, Color::hex("#7FD8FF"));
    // The tear is two curves that leave from and return to the same point, so the outline is
    // closed.
    cairo_move_to(cr, s * 0.66, s * 0.5);
    cairo_curve_to(cr, s * 0.6, s * 0.6, s * 0.66, s * 0.64, s * 0.69, s * 0.6);
    cairo_curve_to(cr, s * 0.72, s * 0.57, s * 0.7, s * 0.54, s * 0.66, s * 0.5);
    cairo_fill(cr);
}

// A header panel with a small caption (BEST, HITS) above the place where the game draws the number.
void statpanel(Canvas& c, const Params& p) {
    const double w = c.width(), h = c.height();
    cairo_t* cr = c.cr();
    const Color accent = colorParam(p, "color", "cyan");
    const double m = 10;
    roundedRect(cr, m, m, w - 2 * m, h - 2 * m, 24);
    setVertical(cr, 0, h, Color::hex("#1C2460").alpha(0.92), Color::hex("#0C1140").alpha(0.92));
    cairo_fill(cr);
    auto rim = [&](cairo_t* g) {
        roundedRect(g, m, m, w - 2 * m, h - 2 * m, 24);
        setColor(g, accent.alpha(0.9));
        cairo_set_line_width(g, 3);
        cairo_stroke(g);
    };
    rim(cr);
    c.glow(rim, 6, 0.6, false);
    const std::string text = p.str("text");
    if (!text.empty()) {
        const double size = fitText(Font::Title, h * 0.16, text, w * 0.5);
        const std::string glyph = p.str("glyph");
        const double gs = h * 0.16;
        double tw = 0;
        {
            // The text is measured on a scratch canvas, because textPath also adds the letters to
            // the path of its context. On the real one they would be painted by the next fill, at
            // the wrong place.
            Canvas probe(1, 1, 1);
            tw = textPath(probe.cr(), Font::Title, size, text, 0, 0);
        }
        // Icon and caption are centred as one row, with a gap of 0.15 gs between them. For w =
        // 300, h = 200 and tw = 80, gs is 32 and total 116.8: the icon covers 91.6 to 123.6, the
        // text 128.4 to 208.4.
        const double total = tw + (glyph.empty() ? 0 : gs * 1.15);
        const double x0 = (w - total) / 2;
        if (!glyph.empty()) {
            drawGlyph(cr, glyph, x0 + gs / 2, h * 0.25, gs, accent.lighter(0.3));
        }
        // Aligning to the row's right end puts the text in the right place with or without an
        // icon.
        textPath(cr, Font::Title, size, text, x0 + total, h * 0.25, Align::Right);
        setColor(cr, accent.lighter(0.5));
        cairo_fill(cr);
    }
    // A darker well where the number sits (its centre at 28 % from the bottom).
    roundedRect(cr, w * 0.1, h * 0.45, w * 0.8, h * 0.42, 18);
    setColor(cr, Color::hex("#05061F").alpha(0.55));
    cairo_fill(cr);
}

void panel(Canvas& c, const Params& p) {
    const double w = c.width(), h = c.height();
    const Color accent = colorParam(p, "color", "#4A58B8");
    cairo_t* cr = c.cr();
    navyPanel(cr, 8, 8, w - 16, h - 16, p.num("radius", 24), p.num("opacity", 0.9));
    auto rim = [&](cairo_t* g) {
        // Position, size and the radius default must match the navyPanel call, or the rim would
        // part from the panel's edge.
        roundedRect(g, 8, 8, w - 16, h - 16, p.num("radius", 24));
        setColor(g, accent);
        cairo_set_line_width(g, 3);
        cairo_stroke(g);
    };
    rim(cr);
    c.glow(rim, 5, 0.5, false);
}

// The shop tabs: an icon and a caption on a rounded tab; the active look is bright.
void tab(Canvas& c, const Params& p) {
    Params q = p;
    q.set("shape", "rect");
    // An inactive tab loses the caller's colour. An active one keeps it, or falls back to the
    // default of buttonBody.
    if (!p.flag("active")) {
        q.set("color", "#2A3166");
    }
    const Face f = buttonBody(c, q);
    buttonContent(c, q, f);
}

// The shop's watch-video button: a video icon and caption on the left, a coin on the right;
// the game draws the amount between them.
void videobutton(Canvas& c, const Params& p) {
    const Face f = buttonBody(c, p);
    cairo_t* cr = c.cr();
    const double cy = f.y + f.h * 0.5;
    shadowed(cr, [&](cairo_t* g, const Color& col, double d) {
        drawGlyph(g, "video", f.x + f.w * 0.12, cy + d, f.h * 0.5, col);
    });
    const std::string caption = p.str("text", "WATCH VIDEO");
    // The caption is centred at 36 % and limited to 26 % of the width, so it ends by 49 %. On a
    // 400 x 80 face it stops by 196 and the coin starts at 320, which leaves the space between for
    // the amount.
    const double size = fitText(Font::Title, f.h * 0.2, caption, f.w * 0.26);
    shadowed(cr, [&](cairo_t* g, const Color& col, double d) {
        textPath(g, Font::Title, size, caption, f.x + f.w * 0.36, cy + d);
        setColor(g, col);
        cairo_fill(g);
    });
    coinFace(cr, f.x + f.w * 0.86, cy, f.h * 0.3, 1, 1);
}

// Footer buttons with an icon above and, on a darker tag along the bottom, a coin (undo price)
// or a caption (collect).
void tagbutton(Canvas& c, const Params& p) {
    Params q = p;
    q.set("shape", "rect");
    const Face f = buttonBody(c, q);
    cairo_t* cr = c.cr();
    shadowed(cr, [&](cairo_t* g, const Color& col, double d) {
        drawGlyph(g, p.str("glyph", "undo"), f.x + f.w / 2, f.y + f.h * 0.34 + d, f.h * 0.42, col);
    });
    // The tag covers 66 % to 94 % of the face height, below the icon, and its middle line at 80 %
    // carries the coin and the caption.
    const double tagY = f.y + f.h * 0.66;
    roundedRect(cr, f.x + f.w * 0.08, tagY, f.w * 0.84, f.h * 0.28, f.h * 0.1);
    setColor(cr, Color::hex("#05061F").alpha(0.45));
    cairo_fill(cr);
    const double tagCy = tagY + f.h * 0.14;
    if (p.flag("coin")) {
        coinFace(cr, f.x + f.w * 0.28, tagCy, f.h * 0.11, 1, 1);
    }
    const std::string text = p.str("text");
    if (!text.empty()) {
        const double size = fitText(Font::Title, f.h * 0.2, text, f.w * 0.76);
        textPath(cr, Font::Title, size, text, f.x + f.w / 2, tagCy);
        setColor(cr, Color{1, 1, 1});
        cairo_fill(cr);
    }
}

// The footer band: deep navy with a neon line along its top.
void footer(Canvas& c, const Params&) {
    const double w = c.width(), h = c.height();
    cairo_t* cr = c.cr();
    setVertical(cr, 0, h, Color::hex("#14184A"), Color::hex("#05061F"));
    cairo_paint(cr);
    // The gradient is created inside the lambda and released after the stroke, so both the direct
    // call and the glow build their own.
    auto line = [&](cairo_t* g) {
        // A stroke 5 wide centred at 3 covers 0.5 to 5.5, so the canvas edge doesn't cut it.
        cairo_move_to(g, 0, 3);
        cairo_line_to(g, w, 3);
        cairo_pattern_t* pat = cairo_pattern_create_linear(0, 0, w, 0);
        cairo_pattern_add_color_stop_rgb(pat, 0, 0.14, 0.84, 0.96);
        cairo_pattern_add_color_stop_rgb(pat, 0.5, 0.61, 0.3, 1.0);
        cairo_pattern_add_color_stop_rgb(pat, 1, 0.88, 0.29, 0.88);
        cairo_set_source(g, pat);
        cairo_set_line_width(g, 5);
        cairo_stroke(g);
        cairo_pattern_destroy(pat);
    };
    line(cr);
    c.glow(line, 8, 0.8, false);
}

// A small red badge with a white mark, for attention dots on buttons.
void badge(Canvas& c, const Params& p) {
    const double s = c.width();
    const Color base = colorParam(p, "color", "rose");
    neonBody(
        c, [&](cairo_t* g) { circle(g, s / 2, s / 2, s * 0.4); }, base, 0.25, 0.15, s * 0.06, 0.6);
    cairo_t* cr = c.cr();
    // The size is fixed and not fitted to the badge, so the text should be a character or so.
    textPath(cr, Font::Title, s * 0.5, p.str("text", "!"), s / 2, s / 2);
    setColor(cr, Color{1, 1, 1});
    cairo_fill(cr);
}

// An on/off switch: a pill track with a round knob, green and right when on.
void toggle(Canvas& c, const Params& p) {
    const double w = c.width(), h = c.height();
    const bool on = p.flag("on");
    const Color track = on ? colorParam(p, "color", "green") : Color::hex("#2A3166");
    const double m = h * 0.08;
    neonBody(
        c, [&](cairo_t* g) { pill(g, m, m, w - 2 * m, h - 2 * m); }, track, 0.2, 0.2, m, on ? 0.5 : 0.0);
    cairo_t* cr = c.cr();
    const double r = (h - 2 * m) * 0.4;
    // The margins cancel out: the knob's centre is half the height from its end, 150 or 50 on a
    // 200 x 100 canvas. Its radius is then 33.6 against 42 for the half height of the track, which
    // leaves an even rim.
    const double kx = on ? w - m - h * 0.5 + m : m + h * 0.5 - m;
    setRadial(cr, kx - r * 0.3, h / 2 - r * 0.3, r * 0.1, r * 1.1, Color{1, 1, 1}, Color::hex("#C8CCE8"));
    circle(cr, kx, h / 2, r);
    cairo_fill(cr);
    const std::string label = on ? "ON" : "OFF";
    const double size = fitText(Font::Title, h * 0.34, label, w * 0.3);
    // The label goes on the side away from the knob, and the two positions mirror each other: 70
    // when on and 130 when off, on the same canvas.
    textPath(cr, Font::Title, size, label, on ? m + (w - h) * 0.42 + h * 0.2 : w - m - (w - h) * 0.42 - h * 0.2, h / 2);
    setColor(cr, Color{1, 1, 1, 0.9});
    cairo_fill(cr);
}

// A tintable white rounded rectangle (list rows the game colours).
void plate(Canvas& c, const Params& p) {
    const double w = c.width(), h = c.height();
    cairo_t* cr = c.cr();
    roundedRect(cr, 2, 2, w - 4, h - 4, p.num("radius", 28));
    // Near-white greys keep the shading visible once the game multiplies in its colour.
    setVertical(cr, 0, h, Color{1, 1, 1}, Color{0.86, 0.86, 0.9});
    cairo_fill(cr);
}

// A field of tilted mini blocks in the level colours, a decoration behind menus.
void blockfield(Canvas& c, const Params&) {
    const double w = c.width(), h = c.height();
    cairo_t* cr = c.cr();
    // A fixed start value gives the same field on each run. The values lie from 0 up to but not
    // including 1.
    uint32_t state = 5u;
    auto next = [&] {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) / 16777216.0;
    };
    // A jittered grid keeps the blocks spread evenly over the field.
    const int cols = 8, rows = 4;
    for (int i = 0; i < cols * rows; ++i) {
        // About a quarter of the cells stay empty. A skipped cell uses one draw and a filled one
        // six, so changing this threshold or the order of the draws rearranges the blocks that
        // follow.
        if (next() < 0.25) {
            continue;
        }
        const double s = h * (0.08 + next() * 0.12);
        // The remainder gives the column and the integer quotient below the row: i = 13 is column
        // 5, row 1. The jitter covers 0.2 to 0.8 of a cell, so a block's centre stays inside its
        // own.
        const double x = (i % cols + 0.2 + 0.6 * next()) * w / cols;
        const double y = (i / cols + 0.2 + 0.6 * next()) * h / rows;
        const double angle = (next() - 0.5) * 0.8;
        // The draw is below 1, so the cast gives 0 to 8 and the level 1 to 9.
        const Color base = levelColor(1 + static_cast<int>(next() * 9));
        // Moving and turning the coordinates lets the block be drawn around the origin. Without
        // the matching restore the shifts would add up from block to block.
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, angle);
        roundedRect(cr, -s / 2, -s / 2, s, s, s * 0.18);
        setVertical(cr, -s / 2, s / 2, base.lighter(0.2), base.darker(0.2));
        cairo_fill(cr);
        roundedRect(cr, -s * 0.36, -s * 0.36, s * 0.72, s * 0.72, s * 0.1);
        setColor(cr, base.darker(0.5));
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

} // namespace

// The keys are the names by which painters are looked up, and they need not match the functions:
// "star" leads to starPicture. A key already in the map is overwritten.
void registerUiPainters(std::map<std::string, Painter>& t) {
    t["button"] = button;
    t["icon"] = icon;
    t["coinicon"] = coinIcon;
    t["banner"] = banner;
    t["word"] = word;
    t["bar"] = bar;
    t["star"] = starPicture;
    t["stage"] = stage;
    t["coinpile"] = coinpile;
    t["card"] = card;
    t["hiddenball"] = hiddenball;
    t["checkbox"] = checkbox;
    t["face"] = face;
    t["statpanel"] = statpanel;
    t["panel"] = panel;
    t["tab"] = tab;
    t["videobutton"] = videobutton;
    t["tagbutton"] = tagbutton;
    t["footer"] = footer;
    t["badge"] = badge;
    t["toggle"] = toggle;
    t["plate"] = plate;
    t["blockfield"] = blockfield;
}

} // namespace assetgen
