#include "platform/GameServicesHelper.hpp"

#include "engine/core/PlatformRegistry.hpp"

void GameServicesHelper::submitHighScore(const std::string& id, int64_t score) {
    // The platform method takes the score first, then the leaderboard id.
    engine::PlatformRegistry::getInstance().call(CLASS_PATH, "sSubmitScore", "(JLjava/lang/String;)V",
                                                 {engine::Value(score), engine::Value(id)});
}

void GameServicesHelper::showLeaderboards() {
    engine::PlatformRegistry::getInstance().call(CLASS_PATH, "sShowLeaderboards", "()V");
}
