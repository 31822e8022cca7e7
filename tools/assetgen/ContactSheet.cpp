/*
 * Builds one large picture out of many small ones. contactSheet works out the grid, paints the
 * background and title, then for each picture draws a checkerboard, a thumbnail and two lines of
 * text, in that order because later paint covers earlier. The helpers share the sheet's context
 * and leave their colour or image set as its source.
 */
#include "ContactSheet.hpp"

#include "Canvas.hpp"
#include "Paint.hpp"

#include <cstring>

namespace assetgen {

namespace {

void paintImage(cairo_t* cr, const Image& img, double x, double y) {
    // The surface borrows the image's pixels without copying them. The context keeps it as its
    // source after this function returns, so the image must live until another source is set.
    cairo_surface_t* s = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(img.pixels.data())), CAIRO_FORMAT_ARGB32, img.width,
        img.height, img.width * 4);
    cairo_set_source_surface(cr, s, x, y);
    cairo_paint(cr);
    cairo_surface_destroy(s);
}

void label(cairo_t* cr, const std::string& text, double cx, double cy, double maxWidth, double size,
           const Color& color) {
    const double fitted = fitText(Font::Text, size, text, maxWidth);
    textPath(cr, Font::Text, fitted, text, cx, cy);
    setColor(cr, color);
    cairo_fill(cr);
}

} // namespace

Image contactSheet(const std::vector<PictureRecipe>& recipes, const std::vector<Image>& pictures, int columns,
                   int cell) {
    const int labelH = 34, gap = 8, header = 70;
    const int pitchX = cell + gap, pitchY = cell + labelH + gap;
    // Rounds up: 25 pictures in 12 columns give 36 / 12 = 3 rows. columns must be above zero.
    const int rows = static_cast<int>((pictures.size() + columns - 1) / columns);
    const int width = columns * pitchX + gap, height = header + rows * pitchY + gap;
    Canvas canvas(width, height, 1);
    cairo_t* cr = canvas.cr();
    setColor(cr, Color::hex("#0B0C22"));
    cairo_paint(cr);
    textPath(cr, Font::Title, 34, "Orbolo pictures (" + std::to_string(pictures.size()) + ")", gap + 4, header / 2.0,
             Align::Left);
    setColor(cr, Color{1, 1, 1});
    cairo_fill(cr);
    for (size_t i = 0; i < pictures.size(); ++i) {
        const int x = gap + static_cast<int>(i % columns) * pitchX;
        const int y = header + static_cast<int>(i / columns) * pitchY;
        // Checkerboard so transparency and white pictures both show.
        for (int cy = 0; cy < cell; cy += 15) {
            for (int cx = 0; cx < cell; cx += 15) {
                // Tiles are 15 wide, so a cell that is a multiple of 15 is filled exactly; 120
                // gives 8 by 8.
                cairo_rectangle(cr, x + cx, y + cy, 15, 15);
                setColor(cr, ((cx + cy) / 15) % 2 ? Color::hex("#1E2040") : Color::hex("#2A2D55"));
                cairo_fill(cr);
            }
        }
        const Image thumb = pictures[i].fitted(cell, cell);
        paintImage(cr, thumb, x + (cell - thumb.width) / 2.0, y + (cell - thumb.height) / 2.0);
        // Recipe and picture are paired by index, so recipes needs at least as many entries as
        // pictures.
        const PictureRecipe& r = recipes[i];
        label(cr, r.path, x + cell / 2.0, y + cell + 11, cell, 13, Color{1, 1, 1});
        const std::string info = std::to_string(r.width) + "x" + std::to_string(r.height) +
                                 (r.sheet.empty() ? "  file" : "  " + r.sheet + ".plist");
        label(cr, info, x + cell / 2.0, y + cell + 26, cell, 11, Color::hex("#9FA8E8"));
    }
    return canvas.finish();
}

} // namespace assetgen
