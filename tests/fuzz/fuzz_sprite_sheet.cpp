// A sprite-sheet atlas of any bytes loads its frames or nothing, never a crash; every frame it
// loads makes a sprite that draws, and forgetting the atlas forgets its frames.

#include "FuzzScene.hpp"

#include "engine/scene/Sprite.hpp"
#include "engine/scene/SpriteFrameCache.hpp"

#include <filesystem>

namespace {

// The atlas and its picture sit together in the scratch folder, as a sheet does in the assets.
const char* SHEET = "sheet.plist";
const char* PICTURE = "sheet.png";

std::string sheetPath() { return fuzz::scratchFolder() + SHEET; }

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::useAssets();
    std::filesystem::copy_file(fuzz::assetsRoot() + "/ball.png", fuzz::scratchFolder() + PICTURE);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using engine::SpriteFrameCache;
    fuzz::writeFile(sheetPath(), fuzz::bytes(data, size));
    engine::RefPtr<engine::Scene> scene = fuzz::freshScene();
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    if (!cache->addSpriteFramesWithFile(sheetPath())) {
        if (cache->isSpriteFramesWithFileLoaded(sheetPath())) fuzz::fail("a refused atlas counts as loaded");
        return 0;
    }
    // The frame names as the atlas lists them; broken entries were skipped by the cache.
    const engine::ValueMap atlas = engine::FileUtils::getInstance()->getValueMapFromFile(sheetPath());
    auto frames = atlas.find("frames");
    if (frames == atlas.end()) fuzz::fail("an atlas without frames was loaded");
    for (const auto& [name, entry] : frames->second.asValueMap()) {
        engine::SpriteFrame* frame = cache->getSpriteFrameByName(name);
        if (!frame) continue;
        const engine::Size picture = frame->getTexture()->getContentSize();
        const engine::Rect& rect = frame->getRect();
        if (rect.getMinX() < 0 || rect.getMinY() < 0 || rect.getMaxX() > picture.width || rect.getMaxY() > picture.height)
            fuzz::fail("a frame reaches outside its picture");
        engine::RefPtr<engine::Sprite> sprite = engine::Sprite::createWithSpriteFrameName(name);
        if (!sprite) fuzz::fail("a loaded frame makes no sprite");
        scene->addChild(sprite);
    }
    fuzz::runFrames(1);
    cache->removeSpriteFramesFromFile(sheetPath());
    for (const auto& entry : frames->second.asValueMap()) {
        if (cache->getSpriteFrameByName(entry.first)) fuzz::fail("a frame outlived its atlas");
    }
    engine::Director::getInstance()->reset();
    return 0;
}
