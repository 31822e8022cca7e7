#include "engine/actions/CallFunc.hpp"

namespace engine {

RefPtr<CallFunc> CallFunc::create(std::function<void()> function) {
    if (!function) return nullptr;
    return RefPtr<CallFunc>(new CallFunc(std::move(function)));
}

CallFunc* CallFunc::cloneAction() const {
    return new CallFunc(_function);
}

void CallFunc::update(float) {
    if (!_target) return;
    // A copy: the function may release this action (by removing its node) while it runs.
    std::function<void()> function = _function;
    function();
}

} // namespace engine
