#pragma once

#include "Image.hpp"
#include "Recipe.hpp"

#include <vector>

namespace assetgen {

// Lays every picture out in a grid of thumbnails on a dark checkerboard, each labelled with its
// path, its size and the sheet that holds it as a frame.
Image contactSheet(const std::vector<PictureRecipe>& recipes, const std::vector<Image>& pictures, int columns = 12,
                   int cell = 120);

} // namespace assetgen
