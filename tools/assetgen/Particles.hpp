#pragma once

#include "Recipe.hpp"

#include <string>
#include <vector>

namespace assetgen {

// One particle effect read from its recipe: the output name and the XML property list.
struct ParticleEffect {
    std::string path;     // e.g. "Explosion1.plist", relative to the resource root
    std::string texture;  // picture path relative to the resource root
    std::string plist;    // the whole file
};

// The keys every particle recipe must give, in file order.
const std::vector<std::string>& particleKeys();

// Reads a particle recipe ("key value" lines; colours as four numbers 0..1) into a property list.
// Every key of particleKeys() must appear once with a value of the right kind.
bool readParticleRecipe(const std::string& file, const std::string& outputPath, ParticleEffect& out,
                        RecipeError& error);

} // namespace assetgen
