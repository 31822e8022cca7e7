#pragma once

#include "engine/base/RefPtr.hpp"

namespace engine {
class Scene;
}

/// The scene-stack operations screens use to go back with a transition, on the one director.
class DirectorEx {
public:
    /// The scene just below the running one on the stack, or null when the stack holds fewer
    /// than two scenes. The stack holds it; valid until it is popped or replaced.
    static engine::Scene* previousScene();
    /// Removes the top scene and releases it. When the stack is then empty the program ends;
    /// otherwise `next` runs from the next frame (usually a transition wrapping `previousScene()`,
    /// so the stack keeps the scene below; null shows that scene plainly) and the outgoing scene
    /// is cleaned up.
    static void popScene(const engine::RefPtr<engine::Scene>& next);

    DirectorEx() = delete;
};
