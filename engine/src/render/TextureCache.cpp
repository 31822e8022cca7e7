/*
 * Shares textures by the full path their file name resolves to, so different names for one file
 * give the same object. The cache holds its own reference to each texture until it is told to let
 * go. A failed load is not remembered, and the next request tries again.
 */
#include "engine/render/TextureCache.hpp"

#include "engine/io/FileUtils.hpp"

namespace engine {

TextureCache* TextureCache::getInstance() {
    static TextureCache instance;
    return &instance;
}

namespace {

std::string keyOf(const std::string& filename) { return FileUtils::getInstance()->fullPathForFilename(filename); }

} // namespace

RefPtr<Texture2D> TextureCache::addImage(const std::string& filename) {
    const std::string key = keyOf(filename);
    if (auto found = _textures.find(key); found != _textures.end()) return found->second;
    RefPtr<Texture2D> texture = Texture2D::createWithFile(filename);
    if (texture) _textures.emplace(key, texture);
    return texture;
}

RefPtr<Texture2D> TextureCache::getTextureForKey(const std::string& filename) const {
    auto found = _textures.find(keyOf(filename));
    return found == _textures.end() ? nullptr : found->second;
}

void TextureCache::removeUnusedTextures() {
    // A count of one means that the cache's own reference is the last.
    std::erase_if(_textures, [](const auto& entry) { return entry.second->getReferenceCount() == 1; });
}

void TextureCache::removeAllTextures() { _textures.clear(); }

} // namespace engine
