// The window's place and size as kept from one run to the next, and as made to fit a screen.
#include "WindowGeometry.hpp"

#include "support/TempFolder.hpp"

#include "engine/io/FileUtils.hpp"

#include <gtest/gtest.h>

#include <fstream>

using Area = WindowGeometry::Area;

// Both sides are scaled by the smaller of the two ratios and the fraction is dropped: 1032 / 1280
// of 720 is 580.5, kept as 580, and 500 / 720 of 1280 is 888.9, kept as 888. A size that already
// fits is never enlarged, and a limit of zero leaves it alone.
TEST(WindowGeometryTest, ShrinksToTheScreenKeepingTheShape) {
    struct Case {
        int width, height, maxWidth, maxHeight, fittedWidth, fittedHeight;
    };
    for (const Case& c : {Case{720, 1280, 1920, 1400, 720, 1280},  // fits as it is
                          Case{720, 1280, 1920, 1032, 580, 1032},  // a 1080-line screen less its panels
                          Case{720, 1280, 500, 2000, 500, 888},    // too narrow
                          Case{600, 1296, 600, 1296, 600, 1296},   // exactly
                          Case{720, 1280, 0, 0, 720, 1280}}) {     // a screen that reports nothing
        // fitInside writes its result over its first two arguments, so each case works on copies.
        int width = c.width;
        int height = c.height;
        WindowGeometry::fitInside(width, height, c.maxWidth, c.maxHeight);
        EXPECT_EQ(width, c.fittedWidth) << c.maxWidth << "x" << c.maxHeight;
        EXPECT_EQ(height, c.fittedHeight) << c.maxWidth << "x" << c.maxHeight;
    }
}

TEST(WindowGeometryTest, AWindowThatNoLongerFitsItsScreenIsMadeToFit) {
    // The usable part of a 1920 × 1080 screen to the right of the first one, less a 32-point panel.
    const Area screen{1920, 32, 1920, 1048};
    struct Case {
        const char* what;
        Area kept, fitted;
    };
    // The title bar takes 48 points from the top, so a window's area may start at 32 + 48 = 80 and
    // be 1000 high: 1280 shrinks to 1000 and 720 to 562. The furthest left edge for a width of 720
    // is 1920 + 1920 - 720 = 3120.
    for (const Case& c : {
             Case{"inside: kept as it was", {2000, 100, 720, 900}, {2000, 100, 720, 900}},
             Case{"too tall: shrunk keeping its shape, under the title bar", {2000, 100, 720, 1280},
                  {2000, 80, 562, 1000}},
             Case{"partly off the right edge: moved in", {3500, 100, 720, 900}, {3120, 100, 720, 900}},
             Case{"above the top: moved down under the title bar", {2000, -300, 720, 900}, {2000, 80, 720, 900}},
             Case{"left of the screen: moved in", {0, 100, 720, 900}, {1920, 100, 720, 900}},
         }) {
        WindowGeometry kept;
        kept.area = c.kept;
        kept.fullScreen = true;
        const WindowGeometry fitted = kept.fittedInto(screen);
        EXPECT_EQ(fitted.area, c.fitted) << c.what;
        EXPECT_TRUE(fitted.fullScreen) << c.what << ": the state is kept";
    }
}

class WindowGeometryFileTest : public ::testing::Test {
protected:
    // Must stay declared before _path, whose initialiser calls it: members are initialised in
    // order of declaration.
    TempFolder _folder;
    const std::string _path = _folder.file(WindowGeometry::FILE_NAME);
};

TEST_F(WindowGeometryFileTest, WhatIsSavedLoadsBack) {
    WindowGeometry geometry;
    // A negative x must survive the round trip, as for a window on a screen left of the first.
    geometry.area = {-1200, 45, 810, 1440};
    geometry.maximized = true;
    ASSERT_TRUE(geometry.save(_path));
    EXPECT_EQ(WindowGeometry::load(_path), geometry);
}

TEST_F(WindowGeometryFileTest, AMissingOrDamagedFileKeepsNothing) {
    // Has to come before the loop, which creates the file.
    EXPECT_FALSE(WindowGeometry::load(_path)) << "no file";
    for (const char* contents : {"not a property list",
                                 "<plist><dict><key>width</key><integer>0</integer></dict></plist>",
                                 "<plist><dict><key>width</key><integer>800</integer>"
                                 "<key>height</key><integer>3</integer></dict></plist>"}) {
        // The temporary stream closes at the end of this statement, so the contents are on disk
        // before load reads them.
        std::ofstream(_path, std::ios::binary | std::ios::trunc) << contents;
        EXPECT_FALSE(WindowGeometry::load(_path)) << contents;
    }
}
