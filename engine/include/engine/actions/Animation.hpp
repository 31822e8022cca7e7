#pragma once

#include "engine/base/Ref.hpp"
#include "engine/base/RefPtr.hpp"

#include <vector>

namespace engine {

class SpriteFrame;

/// A frame animation: sprite frames, each shown for a number of delay units, a delay per unit
/// (seconds) and a number of loops. One loop lasts the sum of the units × the delay per unit.
class Animation : public Ref {
public:
    /// One frame: the picture and how many delay units it stays.
    struct Frame {
        SpriteFrame* spriteFrame;
        float delayUnits;
    };

    /// An animation of `frames` (holds references), `delayPerUnit` seconds each, played `loops`
    /// times; null when there are no frames or a frame is null.
    template <typename FrameType>
    static RefPtr<Animation> create(const std::vector<RefPtr<FrameType>>& frames, float delayPerUnit,
                                    unsigned loops = 1) {
        RefPtr<Animation> animation(new Animation(delayPerUnit, loops));
        for (const RefPtr<FrameType>& frame : frames) {
            if (!frame) return nullptr;
            animation->addFrame(frame.get(), frame.get(), 1.0f);
        }
        return animation->_frames.empty() ? nullptr : animation;
    }
    /// An empty animation to add frames to.
    static RefPtr<Animation> create(float delayPerUnit, unsigned loops = 1);

    /// Appends `frame` (holds a reference) shown for `delayUnits` units; ignores a null frame.
    template <typename FrameType>
    void addSpriteFrame(const RefPtr<FrameType>& frame, float delayUnits = 1.0f) {
        if (frame) addFrame(frame.get(), frame.get(), delayUnits);
    }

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
    void addFrame(SpriteFrame* frame, Ref* holder, float delayUnits);

    std::vector<Frame> _frames;
    std::vector<RefPtr<Ref>> _holders;  // keeps the frames alive
    float _delayPerUnit;
    float _totalDelayUnits = 0.0f;
    unsigned _loops;
};

} // namespace engine
