// The sheet packer: frames never overlap, keep their padding, copy edges outwards, fit the limit.
#include "Atlas.hpp"

#include <gtest/gtest.h>

using assetgen::Atlas;
using assetgen::Image;

namespace {

Image filled(int w, int h, uint32_t argb) {
    Image img(w, h);
    std::fill(img.pixels.begin(), img.pixels.end(), argb);
    return img;
}

struct Packed {
    std::vector<Image> images;
    Atlas atlas;
    bool ok = false;
};

Packed pack(const std::vector<std::pair<int, int>>& sizes, int padding = 2, int maxSide = 4096) {
    Packed p;
    std::vector<std::string> names;
    for (size_t i = 0; i < sizes.size(); ++i) {
        // Opaque, with the frame's number plus one in the low bits: frame 0 is 0xFF000001.
        // Distinct colours let a test tell which frame a texture pixel came from.
        p.images.push_back(filled(sizes[i].first, sizes[i].second, 0xFF000000u | static_cast<uint32_t>(i + 1)));
        names.push_back("frame" + std::to_string(i) + ".png");
    }
    // Collected after the last push_back, because a growing vector moves its images and would
    // leave earlier pointers dangling.
    std::vector<const Image*> pointers;
    for (const Image& img : p.images) {
        pointers.push_back(&img);
    }
    p.ok = assetgen::packAtlas(names, pointers, padding, maxSide, p.atlas);
    return p;
}

} // namespace

TEST(AtlasPacker, FramesKeepTheirPaddingAndPixels) {
    const std::vector<std::vector<std::pair<int, int>>> cases = {
        {{10, 10}},
        {{64, 64}, {64, 64}, {64, 64}, {64, 64}, {64, 64}},
        {{300, 20}, {20, 300}, {7, 9}, {128, 128}, {1, 1}, {255, 3}},
        {{160, 160}, {160, 160}, {56, 56}, {56, 56}, {56, 56}, {1280, 24}, {600, 600}},
    };
    for (const auto& sizes : cases) {
        const Packed p = pack(sizes);
        ASSERT_TRUE(p.ok);
        ASSERT_EQ(p.atlas.frames.size(), sizes.size());
        const auto& frames = p.atlas.frames;
        for (size_t i = 0; i < frames.size(); ++i) {
            const auto& a = frames[i];
            EXPECT_GE(a.x, 1);
            EXPECT_GE(a.y, 1);
            // x + w is the first column past the frame, and one more makes room for the extruded
            // edge there.
            EXPECT_LE(a.x + a.w + 1, p.atlas.texture.width);
            EXPECT_LE(a.y + a.h + 1, p.atlas.texture.height);
            for (size_t j = i + 1; j < frames.size(); ++j) {
                const auto& b = frames[j];
                // One free direction is enough. A frame at x 1, 10 wide, ends before column 11, so
                // a neighbour to its right may start at 1 + 10 + 2 = 13.
                const bool apart = a.x + a.w + 2 <= b.x || b.x + b.w + 2 <= a.x || a.y + a.h + 2 <= b.y ||
                                   b.y + b.h + 2 <= a.y;
                EXPECT_TRUE(apart) << a.name << " and " << b.name << " are closer than the padding";
            }
            // Frames are matched by name, so their order in the atlas does not matter:
            // "frame12.png" from its sixth character is "12.png", and stoul stops at the dot.
            const size_t index = std::stoul(a.name.substr(5));
            const uint32_t colour = p.images[index].pixels.front();
            // Inside, and one pixel out on every side (the extruded edge), the frame's own colour.
            for (int y = a.y - 1; y <= a.y + a.h; ++y) {
                for (int x = a.x - 1; x <= a.x + a.w; ++x) {
                    ASSERT_EQ(p.atlas.texture.at(x, y), colour) << a.name << " at " << x << "," << y;
                }
            }
        }
    }
}

TEST(AtlasPacker, TextureIsAPowerOfTwoWithinTheLimit) {
    const Packed p = pack({{500, 500}, {500, 500}, {500, 500}});
    ASSERT_TRUE(p.ok);
    for (int side : {p.atlas.texture.width, p.atlas.texture.height}) {
        // A power of two shares no bit with the number below it: 1024 & 1023 is 0, while 1000 &
        // 999 is 992.
        EXPECT_EQ(side & (side - 1), 0) << side;
        EXPECT_LE(side, 4096);
    }
}

TEST(AtlasPacker, RefusesWhatCannotFit) {
    EXPECT_FALSE(pack({{5000, 10}}).ok);
    // Two of these side by side need 1200 pixels, more than the 1024 allowed, so four cannot fit.
    EXPECT_FALSE(pack({{600, 600}, {600, 600}, {600, 600}, {600, 600}}, 2, 1024).ok);
    // Two to a row with margins and padding take 1 + 509 + 2 + 509 + 1 = 1022 of 1024, and the
    // same holds for the height.
    EXPECT_TRUE(pack({{509, 509}, {509, 509}, {509, 509}, {509, 509}}, 2, 1024).ok);
}

TEST(AtlasPacker, PlistNamesEveryFrameAndEscapesText) {
    Packed p = pack({{4, 4}});
    ASSERT_TRUE(p.ok);
    // Renamed after packing, since pack() makes up its own names; the new one holds the characters
    // XML must escape.
    p.atlas.frames.front().name = "ingame/a&b<c>.png";
    const std::string plist = assetgen::atlasPlist(p.atlas, "ingame_atlas.png");
    EXPECT_NE(plist.find("<key>texture</key>\n\t<string>ingame_atlas.png</string>"), std::string::npos);
    EXPECT_NE(plist.find("<key>ingame/a&amp;b&lt;c&gt;.png</key>"), std::string::npos);
    EXPECT_NE(plist.find("<key>w</key><integer>4</integer>"), std::string::npos);
    EXPECT_EQ(plist.find("a&b"), std::string::npos);
}
