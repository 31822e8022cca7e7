/*
 * Collects sprite frames with their delays and keeps a running total of the units, which `Animate`
 * uses to place each frame in time. Negative delays count as 0, and at least one loop is kept.
 */
#include "engine/actions/Animation.hpp"

#include <algorithm>

namespace engine {

Animation::Animation(float delayPerUnit, unsigned loops)
    : _delayPerUnit(std::max(delayPerUnit, 0.0f)), _loops(std::max(loops, 1u)) {}

RefPtr<Animation> Animation::create(float delayPerUnit, unsigned loops) {
    return RefPtr<Animation>(new Animation(delayPerUnit, loops));
}

RefPtr<Animation> Animation::create(const std::vector<RefPtr<SpriteFrame>>& frames, float delayPerUnit,
                                    unsigned loops) {
    if (frames.empty()) return nullptr;
    RefPtr<Animation> animation = create(delayPerUnit, loops);
    for (const RefPtr<SpriteFrame>& frame : frames) {
        // One null frame rejects the whole list, whereas `addSpriteFrame` merely ignores a null.
        if (!frame) return nullptr;
        animation->addSpriteFrame(frame);
    }
    return animation;
}

void Animation::addSpriteFrame(const RefPtr<SpriteFrame>& frame, float delayUnits) {
    if (!frame) return;
    delayUnits = std::max(delayUnits, 0.0f);
    _frames.push_back(Frame{frame, delayUnits});
    _totalDelayUnits += delayUnits;
}

} // namespace engine
