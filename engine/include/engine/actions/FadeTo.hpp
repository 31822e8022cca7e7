#pragma once

#include "engine/actions/ActionInterval.hpp"

#include <cstdint>

namespace engine {

/// Changes the target's opacity to a value over the duration.
class FadeTo : public ActionInterval {
public:
    /// Fades to `opacity` (0..255) over `duration` seconds.
    static RefPtr<FadeTo> create(float duration, uint8_t opacity);

    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    FadeTo(float duration, uint8_t opacity) : ActionInterval(duration), _toOpacity(opacity) {}
    FadeTo* cloneAction() const override;

    uint8_t _toOpacity;
    uint8_t _fromOpacity = 255;
};

} // namespace engine
