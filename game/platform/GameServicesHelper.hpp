#pragma once

#include <cstdint>
#include <string>

/// Leaderboards of the platform, by the class "com/zyqo/plugin/GameServiceHelper". A method
/// that is not registered makes the call do nothing.
class GameServicesHelper {
public:
    /// Class path of the platform's game-services class.
    static constexpr const char* CLASS_PATH = "com/zyqo/plugin/GameServiceHelper";

    /// Submits `score` to the leaderboard `id` (a build setting of the board that submits).
    static void submitHighScore(const std::string& id, int64_t score);
    /// Shows the platform's leaderboards.
    static void showLeaderboards();
};
