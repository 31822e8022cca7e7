/*
 * Shows the frames of an animation on a target that is a `FrameDisplay`; on other nodes it only
 * lets time pass.
 */
#include "engine/actions/Animate.hpp"

#include "engine/actions/Animation.hpp"
#include "engine/actions/FrameDisplay.hpp"
#include "engine/scene/Node.hpp"


namespace engine {

RefPtr<Animate> Animate::create(const RefPtr<Animation>& animation) {
    if (!animation) return nullptr;
    return RefPtr<Animate>(new Animate(animation));
}

Animate::Animate(const RefPtr<Animation>& animation)
    : ActionInterval(animation->getDuration() * static_cast<float>(animation->getLoops())), _animation(animation) {
    float units = animation->getTotalDelayUnits();
    float start = 0.0f;
    // Each split is the share of a loop before its frame: delays of 1, 2 and 1 units give 0, 0.25
    // and 0.75.
    for (const Animation::Frame& frame : animation->getFrames()) {
        _splitTimes.push_back(units > 0.0f ? start / units : 0.0f);
        start += frame.delayUnits;
    }
}

Animate::~Animate() = default;

Animate* Animate::cloneAction() const {
    return new Animate(_animation);
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _display = dynamic_cast<FrameDisplay*>(target);
    _nextFrame = 0;
    _executedLoops = 0;
}

void Animate::update(float t) {
    if (!_target || !_display) return;
    // Progress within the current loop; at the very end, the last frame of the last loop.
    if (t < 1.0f) {
        // With 2 loops, t = 0.6 gives 1.2, which is loop 1 at progress 0.2; entering a new loop
        // starts again at frame 0.
        float loops = t * static_cast<float>(_animation->getLoops());
        auto loop = static_cast<unsigned>(loops);
        if (loop > _executedLoops) {
            _nextFrame = 0;
            _executedLoops = loop;
        }
        t = loops - static_cast<float>(loop);
    }
    const std::vector<Animation::Frame>& frames = _animation->getFrames();
    // Shows every frame due since the last update in order, so after a long step the latest one
    // stays visible.
    for (size_t i = static_cast<size_t>(_nextFrame); i < frames.size() && _splitTimes[i] <= t; ++i) {
        _display->setDisplayFrame(frames[i].spriteFrame.get());
        _nextFrame = static_cast<int>(i) + 1;
    }
}

} // namespace engine
