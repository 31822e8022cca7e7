#pragma once

#include "engine/actions/ActionInterval.hpp"
#include "engine/base/Math.hpp"

namespace engine {

/// Changes the target's colour to a colour over the duration.
class TintTo : public ActionInterval {
public:
    /// Tints to `color` over `duration` seconds.
    static RefPtr<TintTo> create(float duration, const Color3B& color);

    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    TintTo(float duration, const Color3B& color) : ActionInterval(duration), _to(color) {}
    TintTo* cloneAction() const override;

private:
    Color3B _to;
    Color3B _from;
};

} // namespace engine
