/*
 * Keeps recent load problems in one shared list, oldest first. Once `KEPT` entries are held, the
 * front one is erased before the next is appended.
 */
#include "engine/io/LoadFailures.hpp"

namespace engine {

namespace {

std::vector<std::string>& failures() {
    static std::vector<std::string> kept;
    return kept;
}

} // namespace

void LoadFailures::record(const std::string& name, const std::string& problem) {
    std::vector<std::string>& kept = failures();
    if (kept.size() == KEPT) kept.erase(kept.begin());
    kept.push_back(name + ": " + problem);
}

const std::vector<std::string>& LoadFailures::recent() {
    return failures();
}

void LoadFailures::clear() {
    failures().clear();
}

} // namespace engine
