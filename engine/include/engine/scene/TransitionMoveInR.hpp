#pragma once

#include "engine/scene/TransitionScene.hpp"

namespace engine {

/// The incoming scene slides in from the right edge over the outgoing one, slowing down as it
/// arrives.
class TransitionMoveInR : public TransitionScene {
public:
    /// A slide of `duration` seconds to `scene`; null when `scene` is null.
    static RefPtr<TransitionMoveInR> create(float duration, const RefPtr<Scene>& scene);

protected:
    TransitionMoveInR() = default;
    void onProgress(float t) override;
};

} // namespace engine
