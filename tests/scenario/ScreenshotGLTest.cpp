// Screenshots of the program rendering with GL and no visible window.
#include "support/OrboloProcess.hpp"

#include "support/TempFolder.hpp"
#include "engine/render/Image.hpp"

#include "engine/io/FileUtils.hpp"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

TEST(ScreenshotGLTest, OffscreenScriptWritesAPictureOfTheScreen) {
    if (OrboloProcess::binary().empty()) GTEST_SKIP() << "the build has no program";
    TempFolder folder;
    // Frames run before the screenshot so that there is a drawn picture to save; the size given
    // here is the one the decoded image must have.
    auto result = OrboloProcess::runScript("frames 3\nscreenshot " + folder.file("shot.png") + "\n", folder.file("script.txt"),
                                           {"--offscreen", "--size", "360x640", "--data-dir", folder.file("data")});
    ASSERT_EQ(result.exitCode, 0) << result.errors;

    auto bytes = engine::FileUtils::getInstance()->getDataFromFile(folder.file("shot.png"));
    ASSERT_TRUE(bytes) << "no screenshot written";
    auto image = engine::Image::decode(*bytes);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 360);
    EXPECT_EQ(image->height, 640);

    // A real frame: opaque, not one flat colour, not all black.
    std::set<std::tuple<uint8_t, uint8_t, uint8_t>> colours;
    bool allOpaque = true;
    // Every eighth pixel both ways is enough: 45 by 80 points on a 360 by 640 picture.
    for (int y = 0; y < image->height; y += 8) {
        for (int x = 0; x < image->width; x += 8) {
            const uint8_t* p = image->pixelAt(x, y);
            colours.emplace(p[0], p[1], p[2]);
            // One sampled pixel with an alpha below 255 turns this false for good.
            allOpaque &= p[3] == 255;
        }
    }
    EXPECT_TRUE(allOpaque);
    EXPECT_GT(colours.size(), 1u);
    // Black is removed only after the count: black and one other colour count 2, then leave 1, and
    // pass both checks.
    colours.erase({0, 0, 0});
    EXPECT_FALSE(colours.empty());
}
