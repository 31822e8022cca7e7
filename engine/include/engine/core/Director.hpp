#pragma once

#include "engine/base/Math.hpp"
#include "engine/base/RefPtr.hpp"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;

/// The one director of the program: owns the scene stack, the scheduler, the action manager and
/// the event dispatcher, and runs frames. Scene changes asked for during a frame take effect at the
/// start of the next `tick`, with the outgoing scene's `onExitTransitionDidStart`, `onExit` (and
/// `cleanup` when it leaves the stack) before the incoming scene's `onEnter` and
/// `onEnterTransitionDidFinish`. A transition scene takes over those calls until it finishes.
/// The engine reads no clock for its frames: the host (or a test) calls `tick` with the frame time.
class Director {
public:
    /// The director; created on first use and never destroyed.
    static Director* getInstance();

    /// The part of the screen the game may use, points (default 720 × 1280).
    Size getVisibleSize() const { return _visibleSize; }
    /// Bottom-left corner of the visible part, points (default 0, 0).
    Vec2 getVisibleOrigin() const { return _visibleOrigin; }
    /// The size of the view, points; the same as the visible size.
    Size getWinSize() const { return _visibleSize; }
    /// Set by the host: the view's size in points. Scenes created afterwards take this size.
    void setVisibleSize(const Size& size);
    /// Set by the host: the bottom-left corner of the visible part, points.
    void setVisibleOrigin(Vec2 origin) { _visibleOrigin = origin; }

    /// The frame interval the host aims for, seconds (default 1/60).
    float getAnimationInterval() const { return _animationInterval; }
    /// Sets the frame interval, seconds; values not above 0 are ignored.
    void setAnimationInterval(float seconds);
    /// Stops the frame loop: `tick` does nothing until `startAnimation`.
    void stopAnimation() { _animating = false; }
    /// Restarts the frame loop.
    void startAnimation() { _animating = true; }
    /// True while the frame loop runs.
    bool isAnimating() const { return _animating; }

    /// Starts with `scene` as the only scene of the stack (holds a reference). With a scene already
    /// on the stack it replaces the top one.
    void runWithScene(const RefPtr<Scene>& scene);
    /// Replaces the top scene of the stack with `scene`; the old one is cleaned up.
    void replaceScene(const RefPtr<Scene>& scene);
    /// Puts `scene` on top of the stack; the running scene is suspended, not cleaned up.
    void pushScene(const RefPtr<Scene>& scene);
    /// Removes the top scene (cleaned up) and shows the one below; with none left, ends the program.
    void popScene();
    /// Removes the top scene (cleaned up) and shows `next` instead of the scene below; `next` is
    /// usually a transition wrapping `previousScene()`, and the stack keeps the scene below. With
    /// no scene left, ends the program.
    void popScene(const RefPtr<Scene>& next);
    /// Removes every scene but the bottom one (all cleaned up) and shows the bottom one.
    void popToRootScene();
    /// Marks the program as ending; the host stops when `isEnding` is true.
    void end() { _ending = true; }
    /// True once `end` was called (or the last scene was popped).
    bool isEnding() const { return _ending; }

    /// The scene shown now (a transition while one plays), or null.
    Scene* getRunningScene() const { return _runningScene.get(); }
    /// The scene just below the top of the stack, or null when the stack holds fewer than two.
    Scene* previousScene() const;
    /// Number of scenes on the stack.
    size_t getSceneStackSize() const { return _sceneStack.size(); }

    /// Runs one frame of `dt` seconds (unscaled): moves a device clock that runs with the frames
    /// (`DeviceClock`) by `dt`, runs the functions queued from other threads,
    /// applies a pending scene change, runs the scheduler (updates, timers and actions, all with
    /// dt × time scale), then draws the running scene when a renderer is set. Does nothing while
    /// the animation is stopped.
    void tick(float dt);
    /// Number of frames `tick` has run.
    uint64_t getTotalFrames() const { return _totalFrames; }
    /// The last frame time handed to the scheduler, seconds (scaled).
    float getDeltaTime() const { return _deltaTime; }

    /// Sets the renderer that draws each frame (not owned; null to draw nothing).
    void setRenderer(Renderer* renderer) { _renderer = renderer; }
    /// The renderer, or null.
    Renderer* getRenderer() const { return _renderer; }
    /// Sets the colour each frame is cleared to.
    void setClearColor(const Color4F& color) { _clearColor = color; }
    /// The colour each frame is cleared to.
    Color4F getClearColor() const { return _clearColor; }

    /// The scheduler; lives as long as the director.
    Scheduler* getScheduler() const { return _scheduler.get(); }
    /// The action manager; lives as long as the director.
    ActionManager* getActionManager() const { return _actionManager.get(); }
    /// The event dispatcher; lives as long as the director.
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher.get(); }

    /// Returns the director to its state at start: exits and cleans up every scene, drops every
    /// update, timer, action, listener and queued function, and restores the defaults (visible
    /// size, frame interval, time scale 1, animating, no renderer, frame count 0). For tests.
    void reset();

private:
    Director();
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    void setNextScene(const RefPtr<Scene>& scene, bool cleanupRunning);
    void applyNextScene();
    void draw();
    void registerActionManager();

    Size _visibleSize;
    Vec2 _visibleOrigin;
    float _animationInterval;
    bool _animating = true;
    bool _ending = false;
    uint64_t _totalFrames = 0;
    float _deltaTime = 0.0f;
    Renderer* _renderer = nullptr;
    Color4F _clearColor{0.0f, 0.0f, 0.0f, 1.0f};

    std::vector<RefPtr<Scene>> _sceneStack;
    RefPtr<Scene> _runningScene;
    RefPtr<Scene> _nextScene;
    bool _cleanupRunningScene = false;

    std::unique_ptr<Scheduler> _scheduler;
    std::unique_ptr<ActionManager> _actionManager;
    std::unique_ptr<EventDispatcher> _eventDispatcher;
};

} // namespace engine
