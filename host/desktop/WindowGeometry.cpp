/*
 * Reads and writes a window's place, size and state as a map of named values, and makes a geometry
 * fit a screen. `load` and `save` share the key names below, so a key changed for one changes for
 * both. `fittedInto` works on a copy: it shrinks the size through `fitInside` first and places the
 * window afterwards, as the range of places depends on the final size.
 */
#include "WindowGeometry.hpp"

#include "engine/base/Value.hpp"
#include "engine/io/FileUtils.hpp"

#include <algorithm>
#include <cmath>

namespace {

const char* const X = "x";
const char* const Y = "y";
const char* const WIDTH = "width";
const char* const HEIGHT = "height";
const char* const MAXIMIZED = "maximized";
const char* const FULL_SCREEN = "fullScreen";

// `value` moved into [lo, hi]; `lo` when the range is empty.
int clampInto(int value, int lo, int hi) { return std::max(lo, std::min(value, hi)); }

} // namespace

std::optional<WindowGeometry> WindowGeometry::load(const std::string& fullPath) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!files->isFileExist(fullPath)) return std::nullopt;
    const engine::ValueMap map = files->getValueMapFromFile(fullPath);
    WindowGeometry geometry;
    geometry.area = {static_cast<int>(engine::valueInt(map, X)), static_cast<int>(engine::valueInt(map, Y)),
                     static_cast<int>(engine::valueInt(map, WIDTH)), static_cast<int>(engine::valueInt(map, HEIGHT))};
    // Both sides must reach the minimum: 16 by 16 passes, 15 by 600 does not. The place is not
    // checked here.
    if (geometry.area.width < MIN_SIDE || geometry.area.height < MIN_SIDE) return std::nullopt;
    geometry.maximized = engine::valueBool(map, MAXIMIZED);
    geometry.fullScreen = engine::valueBool(map, FULL_SCREEN);
    return geometry;
}

bool WindowGeometry::save(const std::string& fullPath) const {
    const engine::ValueMap map{{X, engine::Value(area.x)},           {Y, engine::Value(area.y)},
                               {WIDTH, engine::Value(area.width)},   {HEIGHT, engine::Value(area.height)},
                               {MAXIMIZED, engine::Value(maximized)}, {FULL_SCREEN, engine::Value(fullScreen)}};
    return engine::FileUtils::getInstance()->writeValueMapToFile(map, fullPath);
}

WindowGeometry WindowGeometry::fittedInto(const Area& usable) const {
    WindowGeometry fitted = *this;
    Area& a = fitted.area;
    // At most half the height goes to the title bar: a usable height of 688 gives up 48, one of 60
    // only 30.
    const int roomAbove = std::min(TITLE_BAR_ALLOWANCE, usable.height / 2);
    // With 688 usable points of height, 640 are left, so a 720 by 1280 window becomes 360 by 640
    // if the width allows.
    fitInside(a.width, a.height, usable.width, usable.height - roomAbove);
    a.x = clampInto(a.x, usable.x, usable.x + usable.width - a.width);
    a.y = clampInto(a.y, usable.y + roomAbove, usable.y + usable.height - a.height);
    return fitted;
}

void WindowGeometry::fitInside(int& width, int& height, int maxWidth, int maxHeight) {
    if (width <= 0 || height <= 0 || maxWidth <= 0 || maxHeight <= 0) return;
    if (width <= maxWidth && height <= maxHeight) return;
    double scale = std::min(static_cast<double>(maxWidth) / width, static_cast<double>(maxHeight) / height);
    // Rounding down keeps the result within the limits; the floor of 1 keeps a thin shape from
    // vanishing, as when 1000 by 2 goes into 100 by 100.
    width = std::max(1, static_cast<int>(std::floor(width * scale)));
    height = std::max(1, static_cast<int>(std::floor(height * scale)));
}
