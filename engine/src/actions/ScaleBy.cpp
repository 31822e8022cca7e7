#include "engine/actions/ScaleBy.hpp"

#include "engine/scene/Node.hpp"

namespace engine {

RefPtr<ScaleBy> ScaleBy::create(float duration, float factor) {
    return create(duration, factor, factor);
}

RefPtr<ScaleBy> ScaleBy::create(float duration, float factorX, float factorY) {
    return RefPtr<ScaleBy>(new ScaleBy(duration, factorX, factorY));
}

ScaleBy* ScaleBy::cloneAction() const {
    return new ScaleBy(_duration, _endScaleX, _endScaleY);
}

ScaleBy* ScaleBy::reverseAction() const {
    // A factor of 0 cannot be undone; it reverses to staying at 0.
    auto inverse = [](float f) { return f == 0.0f ? 0.0f : 1.0f / f; };
    return new ScaleBy(_duration, inverse(_endScaleX), inverse(_endScaleY));
}

void ScaleBy::startWithTarget(Node* target) {
    // Here the end scales are the factors.
    ScaleTo::startWithTarget(target);
    _deltaX = _startScaleX * _endScaleX - _startScaleX;
    _deltaY = _startScaleY * _endScaleY - _startScaleY;
}

} // namespace engine
