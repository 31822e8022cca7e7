#pragma once

namespace engine {

/// What `ProgressTo` and `ProgressFromTo` drive: a node with a percentage (progress displays
/// implement it).
class ProgressTarget {
public:
    virtual ~ProgressTarget() = default;
    /// Sets how full it is, percent (0 to 100).
    virtual void setPercentage(float percent) = 0;
    /// How full it is, percent.
    virtual float getPercentage() const = 0;
};

} // namespace engine
