/*
 * Runs the change from one scene to another as a scene of its own. After begin names the outgoing
 * scene, onEnter starts the incoming one and turns input off, update advances the time and finish
 * hands over to the Director; onExit and cleanup follow once the transition is replaced. _finished
 * tells these last two whether the incoming scene lives on or has to be taken down as well.
 */
#include "engine/scene/TransitionScene.hpp"

#include "engine/EngineConfig.hpp"
#include "engine/core/Director.hpp"
#include "engine/core/EventDispatcher.hpp"

#include <algorithm>

namespace engine {

RefPtr<TransitionScene> TransitionScene::create(float duration, const RefPtr<Scene>& scene) {
    RefPtr<TransitionScene> transition(new TransitionScene());
    return transition->initWithDuration(duration, scene) ? transition : nullptr;
}

bool TransitionScene::initWithDuration(float duration, const RefPtr<Scene>& scene) {
    if (!scene || !init()) return false;
    _duration = std::max(duration, 0.0f);
    _inScene = scene;
    return true;
}

float TransitionScene::getProgress() const {
    // A zero duration would divide by zero, so progress is then 0 until finish sets _finished.
    // With a duration of 2 and 0.5 elapsed the result is 0.25.
    if (_finished || _duration <= 0.0f) return _finished ? 1.0f : 0.0f;
    return static_cast<float>(std::min(1.0, _elapsed / _duration));
}

void TransitionScene::begin(const RefPtr<Scene>& outgoing, bool cleanupOutgoing) {
    // With the same scene on both sides there is no outgoing one, so it is not exited or cleaned
    // up while it is still coming in.
    _outScene = outgoing.get() == _inScene.get() ? nullptr : outgoing;
    _cleanupOutScene = cleanupOutgoing;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    getEventDispatcher()->setInputEnabled(false);
    if (_outScene) _outScene->onExitTransitionDidStart();
    // A transition to the scene already running does not enter it twice.
    if (!_inScene->isRunning()) _inScene->onEnter();
    onProgress(0.0f);
    scheduleUpdate();
}

void TransitionScene::update(float dt) {
    if (_finished) return;
    _elapsed += dt;
    // The tolerance lets rounding in the summed time end the transition on this frame instead of
    // one frame later.
    if (_elapsed + EngineConfig::TIME_EPSILON < _duration) {
        onProgress(getProgress());
        return;
    }
    finish();
}

void TransitionScene::finish() {
    _finished = true;
    unscheduleUpdate();
    restoreScene(_inScene.get());
    if (_outScene) {
        restoreScene(_outScene.get());
        _outScene->setVisible(false);
    }
    // Shows the incoming scene from the next frame on; the director then exits this transition.
    Director::getInstance()->replaceScene(_inScene);
}

void TransitionScene::restoreScene(Scene* scene) {
    scene->setVisible(true);
    scene->setPosition(Vec2());
    scene->setScale(1.0f);
    scene->setRotation(0.0f);
}

void TransitionScene::onExit() {
    Scene::onExit();
    getEventDispatcher()->setInputEnabled(true);
    if (_outScene && _outScene->isRunning()) _outScene->onExit();
    if (_finished) {
        _inScene->onEnterTransitionDidFinish();
        return;
    }
    // Replaced before it ended: the incoming scene is never shown.
    _inScene->onExitTransitionDidStart();
    _inScene->onExit();
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    // begin decides whether the outgoing scene is cleaned up; its visibility, which finish turned
    // off, comes back either way so that the scene can be shown again.
    if (_outScene && _cleanupOutScene) _outScene->cleanup();
    if (!_finished) _inScene->cleanup();
    if (_outScene) _outScene->setVisible(true);
    _outScene.reset();
}

void TransitionScene::onProgress(float) {}

void TransitionScene::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    drawScenes(renderer, nodeToWorld);
}

void TransitionScene::drawScenes(Renderer& renderer, const AffineTransform& nodeToWorld) {
    visitScene(_outScene.get(), renderer, nodeToWorld);
    visitScene(_inScene.get(), renderer, nodeToWorld);
}

void TransitionScene::visitScene(Scene* scene, Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (scene) scene->visit(renderer, nodeToWorld, true);
}

} // namespace engine
