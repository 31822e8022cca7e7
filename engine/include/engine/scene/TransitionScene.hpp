#pragma once

#include "engine/scene/Scene.hpp"

namespace engine {

/// A scene that shows the change from the running scene (outgoing) to another (incoming) over a
/// duration, then replaces itself with the incoming scene. While it plays, both scenes run
/// (their updates and actions go on), new touches and keys are not delivered, and the incoming
/// scene has had `onEnter` and the outgoing one `onExitTransitionDidStart`; at the end the outgoing
/// scene gets `onExit` (and `cleanup` when it left the stack) and the incoming one
/// `onEnterTransitionDidFinish`. The outgoing scene is the one running when the transition starts.
/// This base class cuts from one to the other after the duration.
class TransitionScene : public Scene {
public:
    /// A transition of `duration` seconds to `scene`; null when `scene` is null.
    static RefPtr<TransitionScene> create(float duration, const RefPtr<Scene>& scene);

    /// The incoming scene.
    Scene* getInScene() const { return _inScene.get(); }
    /// The outgoing scene (null until the transition starts, or when nothing was running).
    Scene* getOutScene() const { return _outScene.get(); }
    /// The length, seconds.
    float getDuration() const { return _duration; }
    /// How far it has played, 0 to 1.
    float getProgress() const;
    /// True once it has played to the end.
    bool isFinished() const { return _finished; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    TransitionScene() = default;
    /// Sets the duration (negative counts as 0) and the incoming scene.
    bool initWithDuration(float duration, const RefPtr<Scene>& scene);
    /// Arranges the two scenes for progress `t` (0 to 1); the base does nothing.
    virtual void onProgress(float t);
    /// Draws the scenes: the outgoing one, then the incoming one over it.
    virtual void drawScenes(Renderer& renderer, const AffineTransform& nodeToWorld);
    /// Visits `scene` (if any) as a root under `nodeToWorld`.
    static void visitScene(Scene* scene, Renderer& renderer, const AffineTransform& nodeToWorld);

private:
    friend class Director;

    /// Called by the director as the transition becomes the running scene.
    void begin(const RefPtr<Scene>& outgoing, bool cleanupOutgoing);
    void finish();
    static void restoreScene(Scene* scene);

    RefPtr<Scene> _inScene;
    RefPtr<Scene> _outScene;
    float _duration = 0.0f;
    double _elapsed = 0.0;
    bool _finished = false;
    bool _cleanupOutScene = false;
};

} // namespace engine
