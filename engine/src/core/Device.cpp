/*
 * Passes vibration and link-opening requests to installed handlers, one of each per process.
 * Without a handler, vibrating does nothing and opening reports false; true means only that the
 * handler was called, not that the link opened.
 */
#include "engine/core/Device.hpp"

namespace engine {

namespace {

Device::VibrateHandler& vibrateHandler() {
    static Device::VibrateHandler handler;
    return handler;
}

Device::OpenUrlHandler& openUrlHandler() {
    static Device::OpenUrlHandler handler;
    return handler;
}

} // namespace

void Device::setVibrateHandler(VibrateHandler handler) {
    vibrateHandler() = std::move(handler);
}

void Device::setOpenUrlHandler(OpenUrlHandler handler) {
    openUrlHandler() = std::move(handler);
}

void Device::vibrate(float seconds) {
    if (vibrateHandler()) vibrateHandler()(seconds);
}

bool Device::openURL(const std::string& url) {
    if (!openUrlHandler()) return false;
    openUrlHandler()(url);
    return true;
}

} // namespace engine
