#include "AppLaunch.hpp"

#include "engine/audio/AudioEngine.hpp"
#include "engine/core/Director.hpp"
#include "engine/scene/LayerGradient.hpp"
#include "engine/scene/Scene.hpp"

namespace {

// The entry object while the game's menu is being built: sets the frame rate, runs a "MenuScene"
// with the menus' background, and stops and restarts the frame loop and the sound when the
// program moves to the background and back.
class FirstScreenApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override {
        engine::Director* director = engine::Director::getInstance();
        director->setAnimationInterval(1.0f / 60.0f);
        auto scene = engine::Scene::create();
        scene->setName("MenuScene");
        // The menus' vertical gradient: violet at the top, deep night blue at the bottom.
        scene->addChild(engine::LayerGradient::create(engine::Color4B(0x84, 0x28, 0xB4, 255),
                                                      engine::Color4B(0x00, 0x00, 0x34, 255)));
        director->runWithScene(scene);
        return true;
    }

    void applicationDidEnterBackground() override {
        engine::Director::getInstance()->stopAnimation();
        engine::AudioEngine::getInstance()->pauseAllEffects();
    }

    void applicationWillEnterForeground() override {
        engine::Director::getInstance()->startAnimation();
        engine::AudioEngine::getInstance()->resumeAllEffects();
    }
};

} // namespace

std::unique_ptr<engine::Application> createGameApplication(const LaunchOptions&) {
    return std::make_unique<FirstScreenApplication>();
}
