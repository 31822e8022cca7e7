#pragma once

namespace engine {

class SpriteFrame;

/// What `Animate` drives: a node that shows one sprite frame at a time (sprites implement it).
class FrameDisplay {
public:
    virtual ~FrameDisplay() = default;
    /// Shows `frame` (the display holds its own reference; null shows nothing).
    virtual void setDisplayFrame(SpriteFrame* frame) = 0;
    /// The frame shown now, or null.
    virtual SpriteFrame* getDisplayFrame() const = 0;
};

} // namespace engine
