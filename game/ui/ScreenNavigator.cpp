#include "ui/ScreenNavigator.hpp"

#include "ui/GamePlayScene.hpp"
#include "ui/MenuScene.hpp"

#include "app/DirectorEx.hpp"

#include "engine/core/Director.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/TransitionMoveInR.hpp"
#include "engine/scene/TransitionProgressHorizontal.hpp"

namespace {

engine::Director* director() { return engine::Director::getInstance(); }

engine::RefPtr<GamePlayScene> gameScreen(const GameStart& start) {
    // The Puzzle and Hundred-balls boards come with their modes.
    if (start.mode != GameMode::CLASSIC) return nullptr;
    return start.tutorial ? GamePlayScene::createTutorialScene() : GamePlayScene::createClassicScene(start.bonus);
}

} // namespace

void ScreenNavigator::openMainMenu() {
    if (engine::RefPtr<engine::Scene> menu = MenuScene::createScene()) director()->replaceScene(menu);
}

bool ScreenNavigator::openGame(const GameStart& start) {
    engine::RefPtr<GamePlayScene> screen = gameScreen(start);
    if (!screen) return false;
    director()->replaceScene(screen);
    return true;
}

void ScreenNavigator::pushSettings(const engine::RefPtr<engine::Scene>& settings) {
    if (settings) director()->pushScene(engine::TransitionMoveInR::create(SETTINGS_IN_SECONDS, settings));
}

void ScreenNavigator::popSettings() {
    engine::RefPtr<engine::Scene> below(DirectorEx::previousScene());
    DirectorEx::popScene(engine::TransitionProgressHorizontal::create(SETTINGS_BACK_SECONDS, below));
}

void ScreenNavigator::pushScreen(const engine::RefPtr<engine::Scene>& screen) {
    if (screen) director()->pushScene(screen);
}

void ScreenNavigator::popScreen() { director()->popScene(); }
