/*
 * Keeps sprite frames by name and remembers which names each sheet file brought in. Loading a
 * sheet reads its map, loads the picture from the same folder and registers a frame for each
 * usable entry. _frames and _framesOfFile are filled together so that one sheet can be removed
 * again; frames added singly appear only in _frames.
 */
#include "engine/scene/SpriteFrameCache.hpp"

#include "engine/io/FileUtils.hpp"
#include "engine/io/LoadFailures.hpp"
#include "engine/render/TextureCache.hpp"

#include <vector>

namespace engine {

namespace {

// The folder part of `path`, with its trailing "/", or empty.
std::string folderOf(const std::string& path) {
    // Keeping the slash lets the caller append a file name directly: "ui/a.plist" gives "ui/", and
    // a bare file name gives an empty string.
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache cache;
    return &cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistFile) {
    // A sheet already loaded is not read again; to pick up a changed file, remove its frames
    // first.
    if (isSpriteFramesWithFileLoaded(plistFile)) return true;
    FileUtils::MapRead read = FileUtils::getInstance()->readValueMap(plistFile);
    const ValueMap& atlas = read.map;
    const std::string textureName = valueString(atlas, "texture");
    auto frames = atlas.find("frames");
    // A failed read is caught by this same test when its map lacks these entries. The status then
    // decides whether the read's own failure or the wrong format is recorded.
    if (textureName.empty() || frames == atlas.end() || frames->second.getType() != Value::Type::MAP) {
        LoadFailures::record(FileUtils::getInstance()->fullPathForFilename(plistFile),
                             read.status == FileUtils::ReadStatus::READ ? "not a sprite sheet (no \"texture\" or no \"frames\")"
                                                                        : read.failure());
        return false;
    }
    // A picture that does not load says why itself.
    RefPtr<Texture2D> texture = TextureCache::getInstance()->addImage(folderOf(plistFile) + textureName);
    if (!texture) return false;

    std::vector<std::pair<std::string, RefPtr<SpriteFrame>>> loaded;
    for (const auto& [name, entry] : frames->second.asValueMap()) {
        const ValueMap& box = entry.asValueMap();
        const Rect rect(static_cast<float>(valueInt(box, "x")), static_cast<float>(valueInt(box, "y")),
                        static_cast<float>(valueInt(box, "w")), static_cast<float>(valueInt(box, "h")));
        // A frame outside its picture is a broken entry: skip it, keep the others.
        if (RefPtr<SpriteFrame> frame = SpriteFrame::createWithTexture(texture, rect)) loaded.emplace_back(name, frame);
    }
    // The entry is created even when every frame was skipped, so such a sheet still counts as
    // loaded.
    std::set<std::string>& names = _framesOfFile[plistFile];
    for (auto& [name, frame] : loaded) {
        // A name that already exists is replaced by the newer frame.
        _frames[name] = std::move(frame);
        names.insert(name);
    }
    return true;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plistFile) const {
    return _framesOfFile.count(plistFile) != 0;
}

void SpriteFrameCache::addSpriteFrame(RefPtr<SpriteFrame> frame, const std::string& name) {
    if (frame) _frames[name] = std::move(frame);
}

// The cache keeps its own reference and hands out a plain pointer. A caller that needs the frame
// beyond its removal from the cache must hold a RefPtr.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto found = _frames.find(name);
    return found == _frames.end() ? nullptr : found->second.get();
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plistFile) {
    auto file = _framesOfFile.find(plistFile);
    if (file == _framesOfFile.end()) return;
    for (const std::string& name : file->second) _frames.erase(name);
    // Erased last, because the loop above reads the names stored in this entry.
    _framesOfFile.erase(file);
}

// Also drops frames added one by one, which removeSpriteFramesFromFile() reaches only if a sheet
// lists the same name.
void SpriteFrameCache::removeSpriteFrames() {
    _frames.clear();
    _framesOfFile.clear();
}

} // namespace engine
