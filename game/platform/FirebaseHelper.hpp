#pragma once

#include <cstdint>
#include <string>

/// The second analytics service. This platform has none, so every report is dropped here; the
/// game still reports to it at each place that earns or spends, so a platform that has one only
/// needs these bodies filled in.
class FirebaseHelper {
public:
    /// Reports `amount` of `currency` earned; dropped on this platform.
    static void logEarnVirtualCurrencyEvent(int64_t amount, const std::string& currency);
    /// Reports `amount` of `currency` spent on `name`; dropped on this platform.
    static void logSpendVirtualCurrencyEvent(const std::string& name, int64_t amount, const std::string& currency);
};
