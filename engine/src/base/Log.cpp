/*
 * Passes prefixed warnings to a replaceable sink, or to stderr while none is set.
 */
#include "engine/base/Log.hpp"

#include <cstdio>

namespace engine {

namespace {

// Built on first use, so a warning during static initialisation finds it ready.
Log::Sink& sink() {
    static Log::Sink instance;
    return instance;
}

} // namespace

void Log::warn(const std::string& message) {
    std::string line = "orbolo: " + message;
    if (sink()) {
        sink()(line);
        return;
    }
    std::fprintf(stderr, "%s\n", line.c_str());
}

void Log::setSink(Sink sink) {
    ::engine::sink() = std::move(sink);
}

} // namespace engine
