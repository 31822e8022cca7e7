#pragma once

#include "engine/actions/ActionInstant.hpp"

namespace engine {

/// Hides the target.
class Hide : public ActionInstant {
public:
    /// A hide.
    static RefPtr<Hide> create();

    void update(float t) override;

protected:
    Hide() = default;
    Hide* cloneAction() const override;
    ActionInstant* reverseAction() const override;
};

} // namespace engine
