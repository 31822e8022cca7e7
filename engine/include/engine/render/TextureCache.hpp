#pragma once

#include "engine/base/RefPtr.hpp"
#include "engine/render/Texture2D.hpp"

#include <string>
#include <unordered_map>

namespace engine {

/// Textures loaded from picture files, by full path: a picture is decoded once and shared.
/// The cache holds a reference to every texture it loaded until it is removed.
class TextureCache {
public:
    /// The process-wide cache.
    static TextureCache* getInstance();

    /// The texture of the picture file `filename` (resource-relative or absolute), loaded on
    /// first use; null when the file is missing or not a picture (nothing is cached then).
    RefPtr<Texture2D> addImage(const std::string& filename);
    /// The texture already loaded for `filename`, or null.
    RefPtr<Texture2D> getTextureForKey(const std::string& filename) const;
    /// Forgets every texture nobody else holds.
    void removeUnusedTextures();
    /// Forgets every texture (holders keep theirs alive).
    void removeAllTextures();

private:
    TextureCache() = default;

    std::unordered_map<std::string, RefPtr<Texture2D>> _textures;
};

} // namespace engine
