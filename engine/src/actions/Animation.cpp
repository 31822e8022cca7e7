#include "engine/actions/Animation.hpp"

#include <algorithm>

namespace engine {

Animation::Animation(float delayPerUnit, unsigned loops)
    : _delayPerUnit(std::max(delayPerUnit, 0.0f)), _loops(std::max(loops, 1u)) {}

RefPtr<Animation> Animation::create(float delayPerUnit, unsigned loops) {
    return RefPtr<Animation>(new Animation(delayPerUnit, loops));
}

void Animation::addFrame(SpriteFrame* frame, Ref* holder, float delayUnits) {
    delayUnits = std::max(delayUnits, 0.0f);
    _frames.push_back(Frame{frame, delayUnits});
    _holders.emplace_back(holder);
    _totalDelayUnits += delayUnits;
}

} // namespace engine
