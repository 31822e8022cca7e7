#pragma once

#include "engine/base/Ref.hpp"
#include "engine/base/RefPtr.hpp"
#include "engine/scene/SpriteFrame.hpp"

#include <vector>

namespace engine {

/// A frame animation: sprite frames, each shown for a number of delay units, a delay per unit
/// (seconds) and a number of loops. One loop lasts the sum of the units × the delay per unit.
class Animation : public Ref {
public:
    /// One frame: the picture (held) and how many delay units it stays.
    struct Frame {
        RefPtr<SpriteFrame> spriteFrame;
        float delayUnits;
    };

    /// An animation of `frames` (holds references), one unit each of `delayPerUnit` seconds,
    /// played `loops` times (at least once); null when there are no frames or a frame is null.
    static RefPtr<Animation> create(const std::vector<RefPtr<SpriteFrame>>& frames, float delayPerUnit,
                                    unsigned loops = 1);
    /// An empty animation to add frames to.
    static RefPtr<Animation> create(float delayPerUnit, unsigned loops = 1);

    /// Appends `frame` (holds a reference) shown for `delayUnits` units; ignores a null frame.
    void addSpriteFrame(const RefPtr<SpriteFrame>& frame, float delayUnits = 1.0f);

    /// The frames in order.
    const std::vector<Frame>& getFrames() const { return _frames; }
    /// Seconds per delay unit.
    float getDelayPerUnit() const { return _delayPerUnit; }
    /// Sum of the frames' delay units.
    float getTotalDelayUnits() const { return _totalDelayUnits; }
    /// Length of one loop, seconds.
    float getDuration() const { return _totalDelayUnits * _delayPerUnit; }
    /// Number of loops (at least 1).
    unsigned getLoops() const { return _loops; }

private:
    Animation(float delayPerUnit, unsigned loops);

    std::vector<Frame> _frames;
    float _delayPerUnit;
    float _totalDelayUnits = 0.0f;
    unsigned _loops;
};

} // namespace engine
