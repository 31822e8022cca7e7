#pragma once

#include "engine/scene/Scene.hpp"

#include <string>
#include <vector>

namespace testing_support {

/// What the logging scenes did, oldest first: "NAME enter", "NAME draw", ….
using SceneLog = std::vector<std::string>;

/// A scene that logs its hooks as "NAME hook" (enter, entered, leaving, exit, cleanup), its draws
/// when `logDraws` is set, and counts its updates (scheduled from the start).
class LoggingScene : public engine::Scene {
public:
    /// A scene called `name` that logs to `log` (holds a pointer: the log must outlive the scene).
    static engine::RefPtr<LoggingScene> create(std::string name, SceneLog* log, bool logDraws = false) {
        engine::RefPtr<LoggingScene> scene(new LoggingScene());
        scene->setName(std::move(name));
        scene->_log = log;
        scene->logDraws = logDraws;
        scene->scheduleUpdate();
        return scene;
    }

    /// Updates run so far.
    int updates = 0;
    /// Whether draws are logged.
    bool logDraws = false;

    void onEnter() override { record("enter"); Scene::onEnter(); }
    void onEnterTransitionDidFinish() override { record("entered"); Scene::onEnterTransitionDidFinish(); }
    void onExitTransitionDidStart() override { record("leaving"); Scene::onExitTransitionDidStart(); }
    void onExit() override { record("exit"); Scene::onExit(); }
    void cleanup() override { record("cleanup"); Scene::cleanup(); }
    void update(float) override { ++updates; }
    void draw(engine::Renderer&, const engine::AffineTransform&) override {
        if (logDraws) record("draw");
    }

private:
    void record(const std::string& what) { _log->push_back(getName() + " " + what); }
    SceneLog* _log = nullptr;
};

} // namespace testing_support
