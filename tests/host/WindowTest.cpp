// The view a window opens with: the game's own shape, as large as the window allows.
#include "Window.hpp"

#include <gtest/gtest.h>

using engine::Size;

TEST(WindowTest, TheViewTakesTheLargestPartOfTheWindowOfTheGamesShape) {
    struct Case {
        Size design, window, view;
    };
    for (const Case& c : {Case{{720, 1280}, {720, 1280}, {720, 1280}},   // as asked
                          Case{{720, 1280}, {580, 1032}, {580, 1032}},   // shrunk to a screen, within a point
                          Case{{720, 1280}, {1000, 1000}, {563, 1000}},  // a square window kept from an earlier run
                          Case{{600, 1296}, {1920, 1080}, {500, 1080}},  // the tall shape, full screen
                          Case{{720, 1280}, {400, 1000}, {400, 711}}}) { // narrower than the shape
        EXPECT_EQ(Window::viewSizeFor(c.design, c.window), c.view) << c.window.width << "x" << c.window.height;
    }
}
