#pragma once

#include "engine/core/EventDispatcher.hpp"
#include "engine/io/FileUtils.hpp"
#include "support/TempFolder.hpp"
#include "engine/render/TextureCache.hpp"
#include "engine/scene/SpriteFrameCache.hpp"
#include "support/EngineFixture.hpp"
#include "support/TestPictures.hpp"

#include <gtest/gtest.h>

#include <filesystem>

// A running scene of 720 × 1280 points over a temporary resource root holding small pictures
// and a font, with touches in scene points driven through the event dispatcher.
class UiFixture : public testing_support::EngineFixture {
protected:
    static constexpr const char* FONT = "fonts/text.ttf";
    static constexpr const char* SYSTEM_FONT = "/usr/share/fonts/truetype/lato/Lato-Regular.ttf";

    void SetUp() override {
        EngineFixture::SetUp();
        engine::FileUtils::getInstance()->setResourceRoot(folder.path());
        std::filesystem::create_directories(folder.file("pictures"));
        std::filesystem::create_directories(folder.file("fonts"));
        picture("pictures/button.png", 100, 40);
        picture("pictures/button_pressed.png", 100, 40);
        picture("pictures/button_disabled.png", 100, 40);
        picture("pictures/box.png", 30, 30);
        picture("pictures/cross.png", 20, 20);
        picture("pictures/bar.png", 200, 20);
        std::filesystem::copy_file(SYSTEM_FONT, folder.file(FONT));
        scene = runScene();
    }

    void TearDown() override {
        scene = nullptr;
        EngineFixture::TearDown();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::TextureCache::getInstance()->removeAllTextures();
    }

    /// Writes a white PNG of `width` × `height` at `name` in the resource root.
    void picture(const std::string& name, int width, int height) {
        ASSERT_TRUE(test::writeSolidPNG(folder.file(name), width, height, {255, 255, 255, 255}));
    }

    static engine::EventDispatcher& dispatcher() { return *director().getEventDispatcher(); }
    static void down(engine::Vec2 at) { dispatcher().dispatchTouchBegan(0, at); }
    static void move(engine::Vec2 to) { dispatcher().dispatchTouchMoved(0, to); }
    static void up(engine::Vec2 at) { dispatcher().dispatchTouchEnded(0, at); }
    /// Down and up at the same point.
    static void tap(engine::Vec2 at) {
        down(at);
        up(at);
    }
    /// Touches down at `from`, moves to `to` in `steps` even moves with a frame after each, and
    /// lifts the finger at `to` when `lift`.
    static void drag(engine::Vec2 from, engine::Vec2 to, int steps, bool lift = true) {
        down(from);
        tick();
        for (int i = 1; i <= steps; ++i) {
            move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
            tick();
        }
        if (lift) up(to);
    }

    TempFolder folder;
    engine::RefPtr<engine::Scene> scene;
};
