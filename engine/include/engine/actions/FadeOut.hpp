#pragma once

#include "engine/actions/FadeTo.hpp"

namespace engine {

/// Fades the target to fully transparent over the duration.
class FadeOut : public FadeTo {
public:
    /// Fades out over `duration` seconds.
    static RefPtr<FadeOut> create(float duration);

protected:
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
    FadeOut* cloneAction() const override;
    FadeTo* reverseAction() const override;
};

} // namespace engine
