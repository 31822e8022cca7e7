/*
 * Paints the large pictures of a ball-and-block game with cairo: two backdrops, a tutorial overlay
 * and a four-step instruction sheet. A painter takes its positions from the canvas size and lays
 * its layers from back to front, so call order decides what covers what. The random scatter starts
 * from fixed seeds, so repeated runs give the same picture. The function at the end stores the
 * painters in a map under string keys.
 */
#include "BallSkins.hpp"
#include "Painters.hpp"

#include <cmath>
#include <cstdint>

namespace assetgen {

namespace {

// A small deterministic random sequence for scattering stars.
struct Scatter {
    uint32_t state;
    // Returns a value from 0 up to but not including 1. The unsigned state wraps modulo 2^32; the
    // shift drops its low 8 bits, the weakest in this kind of generator, and the 24 left are
    // divided by 2^24. A state of 0x80000000 gives 0.5.
    double next() {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) / 16777216.0;
    }
};

void stars(cairo_t* cr, double w, double h, int count, uint32_t seed, double maxAlpha) {
    Scatter rnd{seed};
    for (int i = 0; i < count; ++i) {
        // Declarators run from left to right, so a star draws x, y, radius and then, below, its
        // opacity. An extra or reordered draw would move the later stars.
        const double x = rnd.next() * w, y = rnd.next() * h, r = 0.8 + rnd.next() * 1.8;
        circle(cr, x, y, r);
        setColor(cr, Color{0.8, 0.85, 1, maxAlpha * (0.3 + 0.7 * rnd.next())});
        cairo_fill(cr);
    }
}

// The board: deep night blue, a faint perspective grid rising from the floor, a few stars.
void boardBg(Canvas& c, const Params&) {
    const double w = c.width(), h = c.height();
    cairo_t* cr = c.cr();
    setVertical(cr, 0, h, Color::hex("#0A0C30"), Color::hex("#05061F"));
    cairo_paint(cr);
    stars(cr, w, h * 0.7, 90, 7u, 0.55);
    const double horizon = h * 0.55, cx = w / 2;
    cairo_save(cr);
    cairo_rectangle(cr, 0, horizon, w, h - horizon);
    cairo_clip(cr);
    cairo_set_line_width(cr, 1.6);
    // Rays stand 0.02 w apart on the horizon and 0.16 w apart at the bottom, which gives the
    // perspective. The outermost end 2.24 w from the centre, where the clip cuts them.
    for (int i = -14; i <= 14; ++i) {
        cairo_move_to(cr, cx + i * w * 0.02, horizon);
        cairo_line_to(cr, cx + i * w * 0.16, h);
    }
    for (int j = 1; j <= 12; ++j) {
        // Squaring t bunches the lines near the horizon: j = 6 lies a quarter of the way down the
        // floor, j = 12 on the bottom edge.
        const double t = j / 12.0;
        const double y = horizon + (h - horizon) * t * t;
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, w, y);
    }
    // Rays and lines go into one stroke, so their crossings are not blended twice.
    cairo_pattern_t* fade = cairo_pattern_create_linear(0, horizon, 0, h);
    cairo_pattern_add_color_stop_rgba(fade, 0, 0.36, 0.36, 1.0, 0.0);
    cairo_pattern_add_color_stop_rgba(fade, 1, 0.36, 0.36, 1.0, 0.22);
    cairo_set_source(cr, fade);
    cairo_stroke(cr);
    cairo_pattern_destroy(fade);
    cairo_restore(cr);
    setRadial(cr, cx, h, 0, w * 0.6, Color::hex("#5A5CFF").alpha(0.16), Color::hex("#5A5CFF").alpha(0));
    cairo_paint(cr);
}

// Menu and shop backdrop: violet above fading to deep purple, soft glowing rounds and lines.
void menuBg(Canvas& c, const Params& p) {
    const double w = c.width(), h = c.height();
    cairo_t* cr = c.cr();
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    const Color top = colorParam(p, "top", "#8428B4"), bottom = colorParam(p, "bottom", "#3A0558");
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 0.55, top.mix(bottom, 0.7).r, top.mix(bottom, 0.7).g, top.mix(bottom, 0.7).b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    Scatter rnd{11u};
    for (int i = 0; i < 14; ++i) {
        const double x = rnd.next() * w, y = rnd.next() * h, r = w * (0.04 + rnd.next() * 0.12);
        // The gradient reaches zero opacity at the circle's radius, so the round has no visible
        // rim.
        setRadial(cr, x, y, 0, r, Color{1, 0.7, 1, 0.10}, Color{1, 0.7, 1, 0});
        circle(cr, x, y, r);
        cairo_fill(cr);
    }
    cairo_set_line_width(cr, 3);
    for (int i = 0; i < 6; ++i) {
        const double x = -w * 0.3 + i * w * 0.3;
        cairo_move_to(cr, x, h);
        cairo_line_to(cr, x + h * 0.6, 0);
    }
    setColor(cr, Color{1, 1, 1, 0.04});
    cairo_stroke(cr);
    stars(cr, w, h, 70, 23u, 0.5);
}

// A caption box with body text; lines separated by '|'.
void caption(Canvas& c, const std::string& text, double cx, double cy, double width, double size) {
    cairo_t* cr = c.cr();
    std::vector<std::string> lines;
    size_t start = 0;
    // The exit comes after the push, so the piece behind the last bar is kept and an empty text
    // still gives one empty line. "a|b" gives "a" and then, with start = 2, "b".
    for (size_t bar = text.find('|'); ; bar = text.find('|', start)) {
        lines.push_back(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) {
            break;
        }
        start = bar + 1;
    }
    const double lineH = size * 1.25;
    // There is at least one line, so the unsigned subtraction can't wrap. Three lines of size 40
    // are 50 apart and start at cy - 50.
    const double y0 = cy - lineH * (lines.size() - 1) / 2.0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const double s = fitText(Font::Text, size, lines[i], width);
        textPath(cr, Font::Text, s, lines[i], cx, y0 + i * lineH);
    }
    setColor(cr, Color{1, 1, 1});
    cairo_fill(cr);
}

void miniBlock(Canvas& c, double x, double y, double s, int level, const std::string& number) {
    const Color base = levelColor(level);
    neonBody(
        c, [&](cairo_t* g) { roundedRect(g, x, y, s, s, s * 0.18); }, base, 0.3, 0.15, s * 0.05, 0.5);
    cairo_t* cr = c.cr();
    roundedRect(cr, x + s * 0.12, y + s * 0.12, s * 0.76, s * 0.76, s * 0.1);
    setColor(cr, base.darker(0.55));
    cairo_fill(cr);
    textPath(cr, Font::Number, s * 0.42, number, x + s / 2, y + s / 2);
    setColor(cr, Color{1, 1, 1});
    cairo_fill(cr);
}

void dottedPath(cairo_t* cr, const std::vector<double>& pts, double gap, double r, const Color& color) {
    setColor(cr, color);
    // The points are a flat x, y list; stepping by 2 makes one segment's end the next one's start.
    // Fewer than four values draw nothing.
    for (size_t i = 0; i + 3 < pts.size(); i += 2) {
        const double x0 = pts[i], y0 = pts[i + 1], x1 = pts[i + 2], y1 = pts[i + 3];
        const double len = std::hypot(x1 - x0, y1 - y0);
        // The gap must be above zero or the loop doesn't end. A segment of zero length is skipped
        // before the division by len. Spacing restarts at a corner: len 100 with gap 30 gives dots
        // at 0, 30, 60 and 90.
        for (double d = 0; d < len; d += gap) {
            circle(cr, x0 + (x1 - x0) * d / len, y0 + (y1 - y0) * d / len, r);
        }
    }
    cairo_fill(cr);
}

// The first Puzzle stage's tutorial over the board: where to drag and what happens.
void tutorial(Canvas& c, const Params&) {
    const double w = c.width(), h = c.height();
    cairo_t* cr = c.cr();
    // The shot the tutorial accepts leaves the launcher (bottom centre) at 0.72 rad.
    const double lx = w / 2, ly = h - 22;
    // y grows downwards, hence the minus: the unit vector, about (0.75, -0.66), points up and to
    // the right.
    const double dx = std::cos(0.72), dy = -std::sin(0.72);
    auto arrow = [&](cairo_t* g) {
        dottedPath(g, {lx + dx * 90, ly + dy * 90, lx + dx * 600, ly + dy * 600}, 34, 10, Color::hex("#FFE347"));
        // (-dy, dx) is perpendicular to the shot, so the head has its base at 620, 42 to either
        // side, and its tip at 690.
        const double ax = lx + dx * 620, ay = ly + dy * 620;
        cairo_move_to(g, ax + dx * 70, ay + dy * 70);
        cairo_line_to(g, ax - dy * 42, ay + dx * 42);
        cairo_line_to(g, ax + dy * 42, ay - dx * 42);
        cairo_close_path(g);
        setColor(g, Color::hex("#FFE347"));
        cairo_fill(g);
    };
    arrow(cr);
    c.glow(arrow, 8, 0.8);
    auto halo = [&](cairo_t* g) {
        circle(g, lx, ly, 70);
        setColor(g, Color::hex("#23D5F5"));
        cairo_set_line_width(g, 8);
        cairo_stroke(g);
    };
    halo(cr);
    c.glow(halo, 10, 0.8, false);
    navyPanel(cr, w * 0.1, h * 0.08, w * 0.8, 250, 28, 0.88);
    caption(c, "Drag to aim, release to shoot!|Break every block to win the stage.", w / 2, h * 0.08 + 125, w * 0.72,
            56);
}

// How to play: four illustrated steps in panels, each with a short caption.
void howto(Canvas& c, const Params&) {
    const double w = c.width(), h = c.height();
    cairo_t* cr = c.cr();
    // Five margins: one above, three between and one below the four panels. With h = 1320 a panel
    // is 300 high and the second starts at 348.
    const double m = 24, ph = (h - 5 * m) / 4, pw = w - 2 * m;
    const char* captions[4] = {"Drag anywhere to aim.|The dots show where the balls go.",
                               "Release to fire the whole volley.|Balls bounce off walls and blocks.",
                               "Every hit lowers a block's number.|At zero the block breaks.",
                               "Grab +1 balls and coins on the way.|Don't let blocks reach the bottom!"};
    for (int i = 0; i < 4; ++i) {
        const double y = m + i * (ph + m);
        navyPanel(cr, m, y, pw, ph, 28, 0.92);
        const double art = ph - 40;
        const double ax = m + 30, ay = y + 20;
        // The box path is filled, kept and then used as the clip, which holds the art inside. The
        // badge comes after the restore because it overhangs the box corner by 22.
        cairo_save(cr);
        roundedRect(cr, ax, ay, art * 1.1, art, 20);
        setColor(cr, Color::hex("#05061F"));
        cairo_fill_preserve(cr);
        cairo_clip(cr);
        const double bx = ax + art * 0.55, by = ay + art - 24;
        if (i == 0) {
            dottedPath(cr, {bx, by, bx + art * 0.38, by - art * 0.5, bx + art * 0.1, by - art * 0.85}, 18, 5,
                       Color{1, 1, 1, 0.9});
            drawBallSkin(cr, 1, bx, by, 18);
        } else if (i == 1) {
            for (int k = 0; k < 5; ++k) {
                drawBallSkin(cr, 1, bx - art * 0.08 * k, by - art * 0.13 * k - 10, 14);
            }
        } else if (i == 2) {
            miniBlock(c, ax + art * 0.15, ay + art * 0.22, art * 0.34, 3, "3");
            miniBlock(c, ax + art * 0.6, ay + art * 0.22, art * 0.34, 7, "12");
            drawBallSkin(cr, 1, ax + art * 0.32, ay + art * 0.78, 14);
        } else {
            coinFace(cr, ax + art * 0.35, ay + art * 0.4, art * 0.14, 1, 1);
            drawBallSkin(cr, 1, ax + art * 0.75, ay + art * 0.4, art * 0.14);
            dottedPath(cr, {ax + 10, ay + art * 0.8, ax + art * 1.1 - 10, ay + art * 0.8}, 26, 5,
                       Color::hex("#F44336"));
        }
        cairo_restore(cr);
        // Step number badge.
        circle(cr, ax + 8, ay + 8, 30);
        setColor(cr, Color::hex("#FFB52E"));
        cairo_fill(cr);
        textPath(cr, Font::Number, 36, std::to_string(i + 1), ax + 8, ay + 8);
        setColor(cr, Color::hex("#2A1200"));
        cairo_fill(cr);
        // With textX = 400 and the panel ending at 976, the caption is centred at 678 and gets a
        // width of 546, from 405 to 951.
        const double textX = ax + art * 1.1 + 30;
        caption(c, captions[i], (textX + m + pw - 20) / 2, y + ph / 2, m + pw - 30 - textX, 44);
    }
}

} // namespace

// Assigning through [] replaces a painter already stored under the same key.
void registerScenePainters(std::map<std::string, Painter>& t) {
    t["board_bg"] = boardBg;
    t["menu_bg"] = menuBg;
    t["tutorial"] = tutorial;
    t["howto"] = howto;
}

} // namespace assetgen
