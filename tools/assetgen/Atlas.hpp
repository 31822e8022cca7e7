#pragma once

#include "Image.hpp"

#include <string>
#include <vector>

namespace assetgen {

// Where one frame sits inside an atlas texture, in pixels from the top-left corner.
struct AtlasFrame {
    std::string name;
    int x = 0, y = 0, w = 0, h = 0;
};

// A packed sprite sheet: one texture and the frames placed in it.
struct Atlas {
    Image texture;
    std::vector<AtlasFrame> frames;
};

// Packs the pictures (names[i] → pictures[i]) onto shelves with `padding` pixels between frames;
// each frame's edge pixels are copied outwards into the padding so filtering shows no seams.
// The texture is the smallest power-of-two width that keeps it within maxSide × maxSide;
// false when the pictures do not fit.
bool packAtlas(const std::vector<std::string>& names, const std::vector<const Image*>& pictures, int padding,
               int maxSide, Atlas& out);

// The atlas description as an XML property list: texture, size [w, h], frames {name → x, y, w, h}.
std::string atlasPlist(const Atlas& atlas, const std::string& textureFile);

// Escapes &, <, > and quotes for XML text.
std::string xmlEscape(const std::string& text);

} // namespace assetgen
