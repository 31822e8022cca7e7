#pragma once

// Driving the director in tests: frames of a fixed time, frames until something holds, and the
// screen point a tap on a node goes to.

#include "engine/core/Director.hpp"
#include "engine/scene/Node.hpp"

#include <functional>

namespace testing_support {

/// Frame time of every test, seconds.
inline constexpr float FRAME = 1.0f / 60.0f;

/// Runs `frames` frames of `dt` seconds.
inline void tickFrames(int frames = 1, float dt = FRAME) {
    for (int i = 0; i < frames; ++i) engine::Director::getInstance()->tick(dt);
}

/// Runs frames until `done` holds or `limit` frames have run; true when it held.
inline bool tickUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        tickFrames();
    }
    return done();
}

/// The centre of `node`'s content, in screen points.
inline engine::Vec2 screenCentreOf(const engine::Node& node) {
    const engine::Size& size = node.getContentSize();
    return node.convertToWorldSpace(engine::Vec2(size.width / 2.0f, size.height / 2.0f));
}

} // namespace testing_support
