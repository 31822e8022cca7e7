#pragma once

#include "Paint.hpp"

namespace assetgen {

// The number of ball skins.
constexpr int BALL_SKIN_COUNT = 20;

// Paints ball skin `skin` (1..20) as a sphere of radius r centred at (cx, cy).
void drawBallSkin(cairo_t* cr, int skin, double cx, double cy, double r);
// The main colour of a skin, for its glow.
Color ballSkinColor(int skin);

} // namespace assetgen
