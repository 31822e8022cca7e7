/*
 * Connects recipe names to painter functions, turns colour settings into colours and holds the
 * drawing steps that painters share. The painter table is built on the first lookup and stays
 * constant; the palette is shared state that setPalette replaces as a whole, so it has to be set
 * before colorParam meets a palette name. The shared steps take shapes as callbacks or copied
 * paths, because the same outline is needed for fill, stroke, clip and glow.
 */
#include "Painters.hpp"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

std::map<std::string, Color>& palette() {
    static std::map<std::string, Color> table;
    return table;
}

const std::map<std::string, Painter>& painters() {
    // The initialiser runs once, on the first call, and C++ makes other threads wait for it. The
    // map never changes afterwards, so pointers handed out by findPainter stay valid.
    static const std::map<std::string, Painter> table = [] {
        std::map<std::string, Painter> t;
        registerBoardPainters(t);
        registerUiPainters(t);
        registerScenePainters(t);
        return t;
    }();
    return table;
}

const char* const LEVELS[9] = {"#23D5F5", "#2F8CFF", "#5A5CFF", "#9B4DFF", "#E04BE0",
                               "#FF4F7B", "#FF7A3D", "#FFB52E", "#FFE347"};

} // namespace

const Painter* findPainter(const std::string& name) {
    const auto& table = painters();
    auto it = table.find(name);
    return it == table.end() ? nullptr : &it->second;
}

void setPalette(const std::map<std::string, Color>& p) { palette() = p; }

bool readPalette(const std::string& file, std::map<std::string, Color>& out, RecipeError& error) {
    return readRecipeLines(file, error, [&out](const std::vector<std::string>& words) -> std::string {
        if (words.size() != 2 || words[1].size() < 7 || words[1][0] != '#') {
            return "expected: NAME #RRGGBB";
        }
        // A name that appears twice keeps its last colour, and entries already in `out` under
        // other names remain.
        out[words[0]] = Color::hex(words[1]);
        return "";
    });
}

// A value starting with '#' is parsed directly; anything else is looked up in the palette. The
// fallback takes the same route, so it may be a palette name too. An unknown name ends at the
// fallback if that is a '#' colour, otherwise at white.
Color colorParam(const Params& p, const std::string& key, const std::string& fallback) {
    const std::string value = p.str(key, fallback);
    if (!value.empty() && value[0] == '#') {
        return Color::hex(value);
    }
    const auto& table = palette();
    auto it = table.find(value);
    return it == table.end() ? Color::hex(fallback.empty() || fallback[0] != '#' ? "#FFFFFF" : fallback)
                             : it->second;
}

Color levelColor(int level) { return Color::hex(LEVELS[std::clamp(level, 1, 9) - 1]); }

// `path` must only add the shape, without painting it. It is called anew for each step because
// cairo's fill, clip and stroke all consume the current path.
void neonBody(Canvas& c, const std::function<void(cairo_t*)>& path, const Color& base, double top, double bottom,
              double glowRadius, double glowOpacity) {
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    double x0, y0, x1, y1;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    setVertical(cr, y0, y1, base.lighter(top), base.darker(bottom));
    cairo_fill(cr);
    // Inner border: stroke clipped to the shape, so only its inner half shows.
    path(cr);
    cairo_clip(cr);
    path(cr);
    setColor(cr, base.lighter(0.45));
    cairo_set_line_width(cr, std::max(2.0, (y1 - y0) * 0.035));
    cairo_stroke(cr);
    // Highlight arc on the upper edge.
    cairo_push_group(cr);
    path(cr);
    setColor(cr, Color{1, 1, 1, 0.5});
    cairo_set_line_width(cr, std::max(2.0, (y1 - y0) * 0.05));
    cairo_stroke(cr);
    cairo_pop_group_to_source(cr);
    // Only the alpha of this gradient matters, as it masks the stroke held in the group. It falls
    // from 1 at the top to 0 at 45 % of the height, so the bright line vanishes on the way down
    // the sides.
    cairo_pattern_t* fade = cairo_pattern_create_linear(0, y0, 0, y0 + (y1 - y0) * 0.45);
    cairo_pattern_add_color_stop_rgba(fade, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(fade, 1, 0, 0, 0, 0);
    cairo_mask(cr, fade);
    cairo_pattern_destroy(fade);
    cairo_restore(cr);
    if (glowOpacity > 0) {
        c.glow(
            [&](cairo_t* g) {
                path(g);
                setColor(g, base);
                cairo_fill(g);
            },
            glowRadius, glowOpacity);
    }
}

void coinFace(cairo_t* cr, double cx, double cy, double r, double sx, double shade) {
    // shade is the brightness kept: 1 leaves the colours as they are, 0.7 darkens them by 30 %.
    const Color gold = Color::hex("#FFC93C").darker(1 - shade);
    const Color deep = Color::hex("#C77A12").darker(1 - shade);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // The sign of sx is dropped, so both sides of the coin look alike. The minimum of 0.02 keeps
    // the matrix invertible when the coin is seen edge-on.
    cairo_scale(cr, std::max(std::abs(sx), 0.02), 1);
    setRadial(cr, -0.3 * r, -0.35 * r, 0.1 * r, 1.2 * r, gold.lighter(0.55), deep);
    circle(cr, 0, 0, r);
    cairo_fill(cr);
    // Raised rim and an embossed star: light from the top left, shadow to the bottom right.
    setColor(cr, deep.darker(0.15));
    cairo_set_line_width(cr, r * 0.1);
    circle(cr, 0, 0, r * 0.8);
    cairo_stroke(cr);
    setColor(cr, gold.lighter(0.35).alpha(0.9));
    cairo_set_line_width(cr, r * 0.05);
    cairo_arc(cr, 0, 0, r * 0.86, M_PI * 0.9, M_PI * 1.6);
    cairo_stroke(cr);
    star(cr, r * 0.04, r * 0.06, r * 0.5, r * 0.22);
    setColor(cr, deep.darker(0.25).alpha(0.8));
    cairo_fill(cr);
    star(cr, 0, 0, r * 0.5, r * 0.22);
    setVertical(cr, -r * 0.5, r * 0.5, gold.lighter(0.6), gold);
    cairo_fill(cr);
    cairo_restore(cr);
}

void navyPanel(cairo_t* cr, double x, double y, double w, double h, double radius, double opacity) {
    roundedRect(cr, x, y, w, h, radius);
    setVertical(cr, y, y + h, Color::hex("#1C2460").alpha(opacity), Color::hex("#101546").alpha(opacity));
    // Keeps the path so the rim follows the same outline. Its own alpha is fixed at 0.9 and does
    // not follow `opacity`.
    cairo_fill_preserve(cr);
    setColor(cr, Color::hex("#4A58B8").alpha(0.9));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void fancyText(Canvas& c, Font font, double size, const std::string& text, double cx, double cy, const Color& color,
               double outline) {
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    textPath(cr, font, size, text, cx, cy);
    // The outline is built once and replayed from this copy, also onto the context the glow
    // callback receives. The copy must outlive that callback, so it is freed last.
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_new_path(cr);
    auto replay = [path](cairo_t* g) {
        cairo_new_path(g);
        cairo_append_path(g, path);
    };
    // Dark outline under the fill, then the glow behind everything.
    replay(cr);
    setColor(cr, Color::hex("#140828"));
    // The fill covers the inner half of this stroke, so an outline of 8 shows 4 px. The glow
    // strokes 1.5 times as wide, 12, and so reaches 2 px beyond it.
    cairo_set_line_width(cr, outline);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    replay(cr);
    double x0, y0, x1, y1;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    const Color top = color.lighter(0.75), mid = color.lighter(0.1), bottom = color.darker(0.2);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 0.5, mid.r, mid.g, mid.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    c.glow(
        [&](cairo_t* g) {
            replay(g);
            setColor(g, color);
            cairo_set_line_width(g, outline * 1.5);
            cairo_stroke_preserve(g);
            cairo_fill(g);
        },
        size * 0.08, 0.7);
    cairo_path_destroy(path);
}

} // namespace assetgen
