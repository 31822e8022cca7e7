#pragma once

#include "engine/actions/ActionInstant.hpp"

namespace engine {

/// Makes the target visible.
class Show : public ActionInstant {
public:
    /// A show.
    static RefPtr<Show> create();

    void update(float t) override;

protected:
    Show() = default;
    Show* cloneAction() const override;
    ActionInstant* reverseAction() const override;
};

} // namespace engine
