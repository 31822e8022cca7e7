#include "platform/UtilityHelper.hpp"

#include "engine/core/Device.hpp"
#include "engine/core/PlatformRegistry.hpp"

void UtilityHelper::rateUs() {
    engine::PlatformRegistry::getInstance().call(CLASS_PATH, "sRateUs", "()V");
}

void UtilityHelper::vibrate() {
    engine::Device::vibrate(VIBRATION_SECONDS);
}

bool UtilityHelper::openSocialPage() {
    return engine::Device::openURL(ORBOLO_SOCIAL_URL);
}
