#pragma once

#include "engine/base/RefPtr.hpp"
#include "engine/scene/SpriteFrame.hpp"

#include <set>
#include <string>
#include <unordered_map>

namespace engine {

/// Sprite frames by name, loaded from sprite-sheet atlases. An atlas is an XML property list
/// (root dictionary) with `texture` (picture file name relative to the plist's folder), `size`
/// ([w, h], pixels) and `frames` (frame name → dictionary of integers `x`, `y`, `w`, `h`, pixels,
/// origin top-left of the texture). Frames are found by their full name ("ingame/block_1.png").
class SpriteFrameCache {
public:
    /// The process-wide cache.
    static SpriteFrameCache* getInstance();

    /// Loads every frame of the atlas `plistFile` (resource-relative); a frame name already
    /// known is replaced. False (and nothing added) when the atlas or its picture cannot be
    /// read; a second call for a loaded atlas does nothing and answers true.
    bool addSpriteFramesWithFile(const std::string& plistFile);
    /// True when the atlas `plistFile` has been loaded.
    bool isSpriteFramesWithFileLoaded(const std::string& plistFile) const;
    /// Adds (or replaces) `frame` under `name`; holds a reference.
    void addSpriteFrame(RefPtr<SpriteFrame> frame, const std::string& name);
    /// The frame called `name`, or null.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    /// Forgets the frames of the atlas `plistFile` (sprites keep the frames they show).
    void removeSpriteFramesFromFile(const std::string& plistFile);
    /// Forgets every frame and atlas.
    void removeSpriteFrames();

private:
    SpriteFrameCache() = default;

    std::unordered_map<std::string, RefPtr<SpriteFrame>> _frames;
    std::unordered_map<std::string, std::set<std::string>> _framesOfFile;
};

} // namespace engine
