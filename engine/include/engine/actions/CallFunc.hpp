#pragma once

#include "engine/actions/ActionInstant.hpp"

#include <functional>

namespace engine {

/// Calls a function once, when its turn comes. The function may stop the action, remove the
/// target or release it.
class CallFunc : public ActionInstant {
public:
    /// Calls `function` (copied); null for an empty function.
    static RefPtr<CallFunc> create(std::function<void()> function);

    void update(float t) override;

protected:
    explicit CallFunc(std::function<void()> function) : _function(std::move(function)) {}
    CallFunc* cloneAction() const override;

private:
    std::function<void()> _function;
};

} // namespace engine
