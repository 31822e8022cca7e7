/*
 * Forwards analytics to the platform's class through the platform registry, by method name and JNI
 * signature. Currency reports have no platform method of their own here and go out through the
 * general event call.
 */
#include "platform/GoogleAnalyticsHelper.hpp"

#include "engine/core/PlatformRegistry.hpp"

void GoogleAnalyticsHelper::sendEvent(const std::string& category, const std::string& action,
                                      const std::string& label, int64_t value) {
    // The values must follow the signature in order and kind: three strings, then J, a 64-bit
    // integer.
    engine::PlatformRegistry::getInstance().call(
        CLASS_PATH, "sSendEvent", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;J)V",
        {engine::Value(category), engine::Value(action), engine::Value(label), engine::Value(value)});
}

void GoogleAnalyticsHelper::sendScreenView(const std::string& name) {
    engine::PlatformRegistry::getInstance().call(CLASS_PATH, "sSendScreenView", "(Ljava/lang/String;)V",
                                                 {engine::Value(name)});
}

// Currency events are plain events: (category, what, currency, amount).
void GoogleAnalyticsHelper::logEarnVirtualCurrencyEvent(const std::string& name, int64_t amount,
                                                        const std::string& currency) {
    // The category alone tells earning from spending; the currency travels as the event's label.
    sendEvent(EARN_VIRTUAL_CURRENCY, name, currency, amount);
}

void GoogleAnalyticsHelper::logSpendVirtualCurrencyEvent(const std::string& name, int64_t amount,
                                                         const std::string& currency) {
    sendEvent(SPEND_VIRTUAL_CURRENCY, name, currency, amount);
}
