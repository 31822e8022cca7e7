#pragma once

#include "platform/GoogleAnalyticsHelper.hpp"

#include "engine/base/Value.hpp"
#include "engine/core/PlatformRegistry.hpp"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

/// One analytics event as the platform received it.
struct SentEvent {
    std::string category;
    std::string action;
    std::string label;
    int64_t value = 0;
    bool operator==(const SentEvent&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const SentEvent& e) {
    return out << "(" << e.category << ", " << e.action << ", " << e.label << ", " << e.value << ")";
}

/// Registers the platform's analytics event method so that every event the game sends is added
/// to `events` (holds a pointer: `events` must outlive the registration).
inline void recordSentEvents(std::vector<SentEvent>* events) {
    engine::PlatformRegistry::getInstance().registerMethod(
        GoogleAnalyticsHelper::CLASS_PATH, "sSendEvent", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;J)V",
        [events](const engine::ValueVector& args) {
            events->push_back({args.at(0).asString(), args.at(1).asString(), args.at(2).asString(), args.at(3).asInt64()});
            return engine::Value();
        });
}
