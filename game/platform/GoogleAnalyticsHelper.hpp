#pragma once

#include <cstdint>
#include <string>

/// Analytics of the platform, by the class "com/zyqo/plugin/GoogleAnalyticsHelper". A method
/// that is not registered makes the call do nothing.
class GoogleAnalyticsHelper {
public:
    /// Class path of the platform's analytics class.
    static constexpr const char* CLASS_PATH = "com/zyqo/plugin/GoogleAnalyticsHelper";
    /// Category of the events that report coins earned.
    static constexpr const char* EARN_VIRTUAL_CURRENCY = "earn_virtual_currency";
    /// Category of the events that report coins spent.
    static constexpr const char* SPEND_VIRTUAL_CURRENCY = "spend_virtual_currency";

    /// Sends one event (copies the texts).
    static void sendEvent(const std::string& category, const std::string& action, const std::string& label,
                          int64_t value);
    /// Reports that the screen `name` is shown.
    static void sendScreenView(const std::string& name);
    /// Reports `amount` of `currency` earned for `name` (what paid it).
    static void logEarnVirtualCurrencyEvent(const std::string& name, int64_t amount, const std::string& currency);
    /// Reports `amount` of `currency` spent on `name` (what was bought).
    static void logSpendVirtualCurrencyEvent(const std::string& name, int64_t amount, const std::string& currency);
};
