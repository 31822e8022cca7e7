#include "platform/UtilityHelper.hpp"

#include "engine/core/Device.hpp"
#include "engine/core/PlatformRegistry.hpp"

#include <string_view>

void UtilityHelper::rateUs() {
    engine::PlatformRegistry::getInstance().call(CLASS_PATH, "sRateUs", "()V");
}

void UtilityHelper::vibrate() {
    engine::Device::vibrate(VIBRATION_SECONDS);
}

bool UtilityHelper::isWebLink(std::string_view url) {
    for (std::string_view scheme : {std::string_view("http://"), std::string_view("https://")}) {
        if (url.size() > scheme.size() && url.substr(0, scheme.size()) == scheme) return true;
    }
    return false;
}

// The link is handed to the device as it is, never to a shell; anything but a web page is refused.
bool UtilityHelper::openSocialPage() {
    if (!isWebLink(ORBOLO_SOCIAL_URL)) return false;
    return engine::Device::openURL(ORBOLO_SOCIAL_URL);
}
