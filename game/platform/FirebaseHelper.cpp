/*
 * Empty bodies: both reports ignore their arguments and have no effect.
 */
#include "platform/FirebaseHelper.hpp"

void FirebaseHelper::logEarnVirtualCurrencyEvent(int64_t, const std::string&) {}

void FirebaseHelper::logSpendVirtualCurrencyEvent(const std::string&, int64_t, const std::string&) {}
