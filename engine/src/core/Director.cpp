/*
 * Drives the frame and decides which scene is on screen. Pushing, replacing and popping change the
 * stack at once but only note the scene to show; the next tick() makes the switch, so a scene
 * isn't torn down in the middle of its own callback. If several changes come between two ticks,
 * the last one noted wins. The tick then advances the scheduler, which also runs the actions, and
 * draws the running scene. reset() puts the same instance back to its starting state.
 */
#include "engine/core/Director.hpp"

#include "engine/EngineConfig.hpp"
#include "engine/actions/ActionManager.hpp"
#include "engine/core/DeviceClock.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/Scheduler.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/TransitionScene.hpp"

namespace engine {

Director* Director::getInstance() {
    // Never destroyed: nodes held by other process-wide objects may outlive static destruction.
    static Director* instance = new Director();
    return instance;
}

Director::Director()
    : _visibleSize(EngineConfig::DEFAULT_VISIBLE_WIDTH, EngineConfig::DEFAULT_VISIBLE_HEIGHT),
      _animationInterval(EngineConfig::DEFAULT_ANIMATION_INTERVAL),
      _scheduler(std::make_unique<Scheduler>()),
      _actionManager(std::make_unique<ActionManager>()),
      _eventDispatcher(std::make_unique<EventDispatcher>()) {
    registerActionManager();
}

Director::~Director() = default;

void Director::registerActionManager() {
    ActionManager* actions = _actionManager.get();
    // Runs actions as an ordinary scheduler update, so the time scale applies to them too.
    _scheduler->scheduleUpdate(actions, Scheduler::PRIORITY_SYSTEM, false, [actions](float dt) { actions->update(dt); });
}

void Director::setVisibleSize(const Size& size) {
    if (size.width <= 0.0f || size.height <= 0.0f) return;
    _visibleSize = size;
}

void Director::setAnimationInterval(float seconds) {
    if (seconds > 0.0f) _animationInterval = seconds;
}

// --- the scene stack -----------------------------------------------------------------------

void Director::runWithScene(const RefPtr<Scene>& scene) {
    if (!scene) return;
    if (!_sceneStack.empty()) {
        replaceScene(scene);
        return;
    }
    pushScene(scene);
}

void Director::replaceScene(const RefPtr<Scene>& scene) {
    if (!scene) return;
    if (_sceneStack.empty()) {
        pushScene(scene);
        return;
    }
    // Only the top changes; the scenes below it stay suspended.
    _sceneStack.back() = scene;
    setNextScene(scene, true);
}

void Director::pushScene(const RefPtr<Scene>& scene) {
    if (!scene) return;
    _sceneStack.push_back(scene);
    setNextScene(scene, false);
}

void Director::popScene() { popScene(nullptr); }

void Director::popScene(const RefPtr<Scene>& next) {
    if (_sceneStack.empty()) return;
    _sceneStack.pop_back();
    if (_sceneStack.empty()) {
        end();
        return;
    }
    // next is shown in place of the uncovered scene but doesn't enter the stack, which suits a
    // transition leading back to that scene.
    setNextScene(next ? next : _sceneStack.back(), true);
}

void Director::popToRootScene() {
    if (_sceneStack.size() < 2) return;
    // The scenes between the root and the top were suspended when covered; they leave for good.
    for (size_t i = 1; i + 1 < _sceneStack.size(); ++i) _sceneStack[i]->cleanup();
    // With four scenes, the loop cleaned up indexes 1 and 2; index 3, normally the running one, is
    // cleaned up when the switch is applied.
    _sceneStack.resize(1);
    setNextScene(_sceneStack.back(), true);
}

Scene* Director::previousScene() const {
    return _sceneStack.size() < 2 ? nullptr : _sceneStack[_sceneStack.size() - 2].get();
}

void Director::setNextScene(const RefPtr<Scene>& scene, bool cleanupRunning) {
    _nextScene = scene;
    _cleanupRunningScene = cleanupRunning;
}

void Director::applyNextScene() {
    // Taken out first, so a scene requested from the callbacks below is kept for the next tick.
    RefPtr<Scene> next = std::move(_nextScene);
    _nextScene.reset();
    if (next == _runningScene) return;
    RefPtr<Scene> previous = _runningScene;
    auto* previousTransition = dynamic_cast<TransitionScene*>(previous.get());
    auto* nextTransition = dynamic_cast<TransitionScene*>(next.get());
    if (nextTransition) {
        // The transition exits the outgoing scene itself, when it ends.
        nextTransition->begin(previous, _cleanupRunningScene);
    } else if (previous) {
        previous->onExitTransitionDidStart();
        previous->onExit();
        if (_cleanupRunningScene) previous->cleanup();
    }
    _runningScene = next;
    // A finished transition has already entered its incoming scene.
    bool enteredByTransition = previousTransition && previousTransition->isFinished() &&
                               previousTransition->getInScene() == next.get();
    // Entering here as well would run onEnter() twice for that scene.
    if (!enteredByTransition) {
        next->onEnter();
        next->onEnterTransitionDidFinish();
    }
}

// --- frames --------------------------------------------------------------------------------

void Director::tick(float dt) {
    if (!_animating) return;
    DeviceClock::advanceFrame(dt);
    _scheduler->runFunctionsFromOtherThreads();
    // Comes after the queued functions, so a scene they ask for appears in this same frame.
    if (_nextScene) applyNextScene();
    // The scheduler gets the unscaled dt because it applies the scale itself: at scale 0.5, a dt
    // of 0.02 is stored here as 0.01 and passed on as 0.02.
    _deltaTime = dt * _scheduler->getTimeScale();
    _scheduler->update(dt);
    draw();
    ++_totalFrames;
}

void Director::draw() {
    // Without a renderer the frame still updates and counts.
    if (!_renderer) return;
    _renderer->beginFrame(_visibleSize, _clearColor);
    if (_runningScene) _runningScene->visit(*_renderer, AffineTransform::IDENTITY, false);
    _renderer->endFrame();
}

void Director::reset() {
    RefPtr<Scene> running = std::move(_runningScene);
    _runningScene.reset();
    _nextScene.reset();
    if (running) {
        running->onExitTransitionDidStart();
        running->onExit();
        running->cleanup();
    }
    for (const RefPtr<Scene>& scene : _sceneStack) {
        // The running scene has had its cleanup above.
        if (scene != running) scene->cleanup();
    }
    _sceneStack.clear();
    running.reset();

    _eventDispatcher->removeAllEventListeners();
    _eventDispatcher->setInputEnabled(true);
    _actionManager->removeAllActions();
    _scheduler->reset();
    // The scheduler's reset dropped this update as well, and actions would stand still without it.
    registerActionManager();

    _visibleSize = Size(EngineConfig::DEFAULT_VISIBLE_WIDTH, EngineConfig::DEFAULT_VISIBLE_HEIGHT);
    _visibleOrigin = Vec2();
    _animationInterval = EngineConfig::DEFAULT_ANIMATION_INTERVAL;
    _animating = true;
    _ending = false;
    _totalFrames = 0;
    _deltaTime = 0.0f;
    _renderer = nullptr;
    _clearColor = Color4F(0.0f, 0.0f, 0.0f, 1.0f);
    _cleanupRunningScene = false;
}

} // namespace engine
