#include "Window.hpp"

#include <gtest/gtest.h>

TEST(WindowFitTest, ShrinksToTheScreenKeepingTheShape) {
    struct Case {
        int width, height, maxWidth, maxHeight, fittedWidth, fittedHeight;
    };
    for (const Case& c : {Case{720, 1280, 1920, 1400, 720, 1280},  // fits as it is
                          Case{720, 1280, 1920, 1032, 580, 1032},  // a 1080-line screen less its panels
                          Case{720, 1280, 500, 2000, 500, 888},    // too narrow
                          Case{600, 1296, 600, 1296, 600, 1296},   // exactly
                          Case{720, 1280, 0, 0, 720, 1280}}) {     // a screen that reports nothing
        int width = c.width;
        int height = c.height;
        Window::fitInside(width, height, c.maxWidth, c.maxHeight);
        EXPECT_EQ(width, c.fittedWidth) << c.maxWidth << "x" << c.maxHeight;
        EXPECT_EQ(height, c.fittedHeight) << c.maxWidth << "x" << c.maxHeight;
    }
}
