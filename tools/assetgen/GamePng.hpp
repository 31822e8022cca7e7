#pragma once

#include "Image.hpp"

#include <string>
#include <vector>

namespace assetgen {

// The PNG the game loads for `image`: RGBA whose colours are premultiplied by alpha exactly as the
// engine premultiplies the straight colours of a plain PNG of the same picture, with the engine's
// mark that says so (the game then takes them as they are, with no work at start); each row
// filtered with none, sub or up, the filters the engine undoes fastest.
std::vector<unsigned char> encodeGamePng(const Image& image);
// Writes `encodeGamePng(image)` to `path`; false when the file cannot be written.
bool writeGamePng(const Image& image, const std::string& path);

} // namespace assetgen
