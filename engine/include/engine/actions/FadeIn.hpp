#pragma once

#include "engine/actions/FadeTo.hpp"

namespace engine {

/// Fades the target to fully opaque over the duration.
class FadeIn : public FadeTo {
public:
    /// Fades in over `duration` seconds.
    static RefPtr<FadeIn> create(float duration);

protected:
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
    FadeIn* cloneAction() const override;
    FadeTo* reverseAction() const override;
};

} // namespace engine
