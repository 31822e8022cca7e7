/*
 * Brings the game up at launch, pauses and resumes it as the program leaves and returns, and tells
 * the player about failed saves. Launch order matters: the failure listener is registered before
 * the profile is fetched, since a write may already fail there, and the menu is built only after
 * the profile, pool and sounds are ready. A failure that finds no screen is remembered in
 * _saveNoticePending, which launch checks once the menu runs.
 */
#include "app/GameApp.hpp"

#include "board/BallsManager.hpp"
#include "modes/hundred/HundredRound.hpp"
#include "platform/RewardedVideoAdsManager.hpp"
#include "profile/GameParams.hpp"
#include "ui/MenuScene.hpp"
#include "ui/SaveNotice.hpp"

#include "engine/audio/AudioEngine.hpp"
#include "engine/core/Director.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/io/FileUtils.hpp"
#include "engine/scene/Scene.hpp"

GameApp::~GameApp() {
    engine::Director* director = engine::Director::getInstance();
    // The headless view is a member of this object, so the director must not keep a pointer to it.
    // A renderer set up elsewhere stays in place.
    if (director->getRenderer() == &_headlessView) director->setRenderer(nullptr);
    // The listener's callback captures this object, so it must not stay registered after it.
    if (_saveFailedListener) director->getEventDispatcher()->removeEventListener(_saveFailedListener.get());
    engine::AudioEngine::getInstance()->end();
}

bool GameApp::applicationDidFinishLaunching() {
    removeStaleTemporaries();
    listenForFailedSaves();
    ensureView();
    engine::Director* director = engine::Director::getInstance();
    director->setAnimationInterval(FRAME_INTERVAL);
    // A relaunch in the same process must not pay an old screen for a video.
    RewardedVideoAdsManager::getInstance()->resetCallback();
    GameParams* profile = GameParams::getInstance();
    profile->checkIphoneX();
    profile->setTimeSource(_timeSource);
    // Called only for its effect: the pool is set up now rather than during play.
    BallsManager::getInstance();
    preloadSounds();
    // A Hundred-balls round the last run could not finish (killed meanwhile) is paid before the
    // menu shows the balance.
    HundredRound::settle();
    engine::RefPtr<engine::Scene> menu = MenuScene::createScene();
    if (!menu) return false;
    director->runWithScene(menu);
    if (_saveNoticePending) SaveNotice::showOn(menu.get());
    _saveNoticePending = false;
    // The result is not used here; the call just starts the request for the day.
    profile->getCurrentTime();
    return true;
}

void GameApp::applicationDidEnterBackground() {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(GameParams::ENTER_BACKGROUND_EVENT);
    engine::Director::getInstance()->stopAnimation();
    engine::AudioEngine::getInstance()->pauseAllEffects();
}

void GameApp::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    engine::AudioEngine::getInstance()->resumeAllEffects();
}

void GameApp::ensureView() {
    engine::Director* director = engine::Director::getInstance();
    if (!director->getRenderer()) director->setRenderer(&_headlessView);
}

void GameApp::preloadSounds() {
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    for (const char* sound : SOUND_EFFECTS) audio->preload(sound);
}

// A write killed half-way leaves its temporary file beside the save; nothing will finish it now.
void GameApp::removeStaleTemporaries() {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    for (const char* name : SAVE_FILES) files->removeStaleTemporaries(files->getWritablePath() + name);
}

void GameApp::listenForFailedSaves() {
    // A repeated launch keeps the first listener; a second one would handle each failure twice.
    if (_saveFailedListener) return;
    _saveFailedListener = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        engine::FileUtils::WRITE_FAILED_EVENT, [this](engine::EventCustom*) { onSaveFailed(); });
}

void GameApp::onSaveFailed() {
    if (!SaveNotice::showOnScreen()) _saveNoticePending = true;
}
