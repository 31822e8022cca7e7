// Any text read as a .layout gives a tree or null with a reason, never a crash; a tree that is
// built runs, draws and takes a drag like a screen of the game.

#include "FuzzScene.hpp"

#include "engine/layout/LayoutReader.hpp"
#include "engine/scene/SpriteFrameCache.hpp"

#include <filesystem>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::useAssets();
    // Layouts name frames of the game's sprite sheets: load every sheet of the resource root.
    for (const auto& entry : std::filesystem::directory_iterator(fuzz::assetsRoot())) {
        if (entry.path().extension() == ".plist")
            engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(entry.path().filename().string());
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::RefPtr<engine::Scene> scene = fuzz::freshScene();
    std::string error;
    engine::RefPtr<engine::Node> root = engine::layout::LayoutReader::loadFromString(std::string(fuzz::bytes(data, size)), &error);
    if (!root) {
        if (error.empty()) fuzz::fail("a layout was refused without a reason");
        return 0;
    }
    if (!error.empty()) fuzz::fail("a layout was built with a reason for failing");
    scene->addChild(root);
    fuzz::runFrames(1);
    fuzz::drag({360, 640}, {200, 400});
    engine::Director::getInstance()->reset();
    return 0;
}
