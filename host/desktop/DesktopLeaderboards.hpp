#pragma once

#include "engine/base/Value.hpp"

#include <cstdint>
#include <optional>
#include <string>

/// The leaderboards of the desktop: the best score of each leaderboard id, kept in a property
/// list (id → best score) that is rewritten, atomically, whenever a best improves.
class DesktopLeaderboards {
public:
    /// Leaderboards kept in the property list at `fullPath` (copied); a missing or broken file
    /// starts empty.
    explicit DesktopLeaderboards(std::string fullPath);

    /// Records `score` on the leaderboard `id`; the file changes only when it beats the best.
    void submitScore(const std::string& id, int64_t score);
    /// The best score of `id`, or nothing when none was submitted.
    std::optional<int64_t> getBestScore(const std::string& id) const;
    /// Records that the player asked to see the leaderboards.
    void show() { ++_shownCount; }
    /// Number of times the leaderboards were asked for.
    int getShownCount() const { return _shownCount; }
    /// Full path of the property list.
    const std::string& getFilePath() const { return _fullPath; }

private:
    std::string _fullPath;
    engine::ValueMap _bestScores;
    int _shownCount = 0;
};
