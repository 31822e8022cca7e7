#pragma once

#include <string_view>

/// Device and store services: the rating page through the platform class
/// "com/zyqo/plugin/UtilityHelper", vibration and the social page through the engine's device.
class UtilityHelper {
public:
    /// Class path of the platform's utility class.
    static constexpr const char* CLASS_PATH = "com/zyqo/plugin/UtilityHelper";
    /// Length of one vibration, seconds.
    static constexpr float VIBRATION_SECONDS = 0.4f;

    /// Opens the game's page in the store for rating; nothing when the platform cannot.
    static void rateUs();
    /// Vibrates the device for `VIBRATION_SECONDS`.
    static void vibrate();
    /// Opens the game's social page (the link is a build setting); false when the device cannot
    /// open links or the setting is not an http or https link.
    static bool openSocialPage();
    /// True for an http:// or https:// link with something after the scheme (the scheme in lower case).
    static bool isWebLink(std::string_view url);
};
