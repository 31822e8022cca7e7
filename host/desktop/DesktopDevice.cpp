/*
 * Plugs this object into the engine's global link and vibration hooks and keeps a record of what
 * the game asked for.
 */
#include "DesktopDevice.hpp"

#include "engine/core/Device.hpp"

#include <SDL.h>

void DesktopDevice::install() {
    engine::Device::setOpenUrlHandler([this](const std::string& url) { openURL(url); });
    engine::Device::setVibrateHandler([this](float seconds) { vibrate(seconds); });
}

void DesktopDevice::uninstall() {
    engine::Device::setOpenUrlHandler({});
    engine::Device::setVibrateHandler({});
}

const char* DesktopDevice::getRatingUrl() {
    return ORBOLO_RATING_URL;
}

void DesktopDevice::openURL(const std::string& url) {
    // Recorded before the browser is involved, so the list is the same whether or not links are
    // opened.
    _openedLinks.push_back(url);
    if (_openLinks) SDL_OpenURL(url.c_str());
}

void DesktopDevice::vibrate(float seconds) {
    ++_vibrationCount;
    _lastVibrationSeconds = seconds;
}
