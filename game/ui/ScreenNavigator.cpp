/*
 * Turns requests for a screen into calls on the director's scene stack. New scenes are built or
 * checked before the stack is touched, so a failed build leaves the running screen as it was. The
 * two pop methods first look for a scene underneath and open a main menu when there is none.
 */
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
    switch (start.mode) {
    case GameMode::CLASSIC:
        // The tutorial takes precedence, and a bonus given with it is not used.
        return start.tutorial ? GamePlayScene::createTutorialScene() : GamePlayScene::createClassicScene(start.bonus);
    case GameMode::HUNDRED_BALLS:
        return GamePlayScene::createHundredBallsScene();
    case GameMode::PUZZLE:
        return GamePlayScene::createPuzzleScene(start.stage, start.bonus);
    }
    // Reached only by a mode value outside the cases above; openGame() treats it like a screen
    // that could not be built.
    return nullptr;
}

} // namespace

void ScreenNavigator::openMainMenu() {
    if (engine::RefPtr<engine::Scene> menu = MenuScene::createScene()) director()->replaceScene(menu);
}

// A free opening is a paid one whose price is always met, so both share the same path.
bool ScreenNavigator::openGame(const GameStart& start) { return openGame(start, [] { return true; }); }

bool ScreenNavigator::openGame(const GameStart& start, const std::function<bool()>& pay) {
    engine::RefPtr<GamePlayScene> screen = gameScreen(start);
    // The order matters: pay() is not called without a screen, and when it refuses, the screen
    // just built is released unused.
    if (!screen || !pay()) return false;
    director()->replaceScene(screen);
    return true;
}

void ScreenNavigator::pushSettings(const engine::RefPtr<engine::Scene>& settings) {
    if (settings) director()->pushScene(engine::TransitionMoveInR::create(SETTINGS_IN_SECONDS, settings));
}

// A pushed screen with nothing below it (popping it would end the program) gives way to a menu.
void ScreenNavigator::popSettings() {
    engine::RefPtr<engine::Scene> below(DirectorEx::previousScene());
    if (!below) {
        openMainMenu();
        return;
    }
    // The scene below is wrapped in the transition, so it slides back into view instead of
    // appearing at once.
    DirectorEx::popScene(engine::TransitionProgressHorizontal::create(SETTINGS_BACK_SECONDS, below));
}

void ScreenNavigator::pushScreen(const engine::RefPtr<engine::Scene>& screen) {
    if (screen) director()->pushScene(screen);
}

void ScreenNavigator::popScreen() {
    if (!DirectorEx::previousScene()) {
        openMainMenu();
        return;
    }
    director()->popScene();
}
