#pragma once

#include "engine/actions/ActionInterval.hpp"
#include "engine/base/Math.hpp"

namespace engine {

/// Changes the target's colour by amounts per channel over the duration (clamped to 0..255).
class TintBy : public ActionInterval {
public:
    /// Adds `deltaR`, `deltaG`, `deltaB` to the channels over `duration` seconds.
    static RefPtr<TintBy> create(float duration, int deltaR, int deltaG, int deltaB);

    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    TintBy(float duration, int deltaR, int deltaG, int deltaB)
        : ActionInterval(duration), _deltaR(deltaR), _deltaG(deltaG), _deltaB(deltaB) {}
    TintBy* cloneAction() const override;
    TintBy* reverseAction() const override;

private:
    int _deltaR, _deltaG, _deltaB;
    Color3B _from;
};

} // namespace engine
