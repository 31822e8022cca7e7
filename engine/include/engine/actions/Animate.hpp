#pragma once

#include "engine/actions/ActionInterval.hpp"

#include <vector>

namespace engine {

class Animation;
class FrameDisplay;

/// Plays a frame animation on a `FrameDisplay` target: each frame is shown when its share of the
/// duration begins; the last frame stays shown at the end. On a target that is not a `FrameDisplay` it only takes its time.
class Animate : public ActionInterval {
public:
    /// Plays `animation` (holds a reference); null for a null animation.
    static RefPtr<Animate> create(const RefPtr<Animation>& animation);

    /// The animation.
    Animation* getAnimation() const { return _animation.get(); }

    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    explicit Animate(const RefPtr<Animation>& animation);
    ~Animate() override;
    Animate* cloneAction() const override;

private:
    RefPtr<Animation> _animation;
    std::vector<float> _splitTimes;  // start of each frame within one loop, 0 to 1
    FrameDisplay* _display = nullptr;
    int _nextFrame = 0;
    unsigned _executedLoops = 0;
};

} // namespace engine
