/*
 * Loads the best scores once at construction, answers from memory, and writes the whole map back
 * when a score improves.
 */
#include "DesktopLeaderboards.hpp"

#include "engine/io/FileUtils.hpp"

#include <utility>

// The map is loaded through `_fullPath`, so that member must stay declared before `_bestScores`.
DesktopLeaderboards::DesktopLeaderboards(std::string fullPath)
    : _fullPath(std::move(fullPath)), _bestScores(engine::FileUtils::getInstance()->getValueMapFromFile(_fullPath)) {
    engine::FileUtils::getInstance()->removeStaleTemporaries(_fullPath);
}

void DesktopLeaderboards::submitScore(const std::string& id, int64_t score) {
    auto best = getBestScore(id);
    // A tie writes nothing; a first score is kept even when it is zero or negative.
    if (best && *best >= score) return;
    _bestScores[id] = engine::Value(score);
    engine::FileUtils::getInstance()->writeValueMapToFile(_bestScores, _fullPath);
}

std::optional<int64_t> DesktopLeaderboards::getBestScore(const std::string& id) const {
    auto it = _bestScores.find(id);
    if (it == _bestScores.end()) return std::nullopt;
    return it->second.asInt64();
}
