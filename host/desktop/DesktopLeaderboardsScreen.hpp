#pragma once

#include "engine/base/RefPtr.hpp"
#include "engine/scene/LayerColor.hpp"

#include <string>
#include <vector>

class DesktopLeaderboards;

/// The desktop's view of the leaderboards, shown over the running scene when the game asks for
/// them: the best score of each leaderboard the game submits to, with a "Close" button; Escape
/// (the back key) closes it too. It swallows every touch while shown.
class DesktopLeaderboardsScreen : public engine::LayerColor {
public:
    /// One leaderboard as shown: its title and its id.
    struct Board {
        std::string title;
        std::string id;
    };

    /// Z-order over everything the game shows.
    static constexpr int Z_ORDER = 100000;
    /// Name of the screen's node.
    static constexpr const char* NAME = "leaderboards-screen";
    /// Name of the close button's node.
    static constexpr const char* CLOSE_BUTTON_NAME = "leaderboards-close";
    /// What is shown for a leaderboard without a score.
    static constexpr const char* NO_SCORE = "-";

    /// The leaderboards the game submits to, in the order shown.
    static std::vector<Board> boards();

    /// A screen of the best scores in `leaderboards` as they are now; null when it cannot be built.
    static engine::RefPtr<DesktopLeaderboardsScreen> create(const DesktopLeaderboards& leaderboards);

    /// The score texts shown, in the order of `boards()`.
    std::vector<std::string> getShownScores() const;
    /// Takes the screen off the scene.
    void leave();

private:
    DesktopLeaderboardsScreen() = default;
    bool initScreen(const DesktopLeaderboards& leaderboards);
    void addRow(const Board& board, const std::string& score, float y);
    void addCloseButton();
    void listenToInput();
    bool isOnCloseButton(engine::Vec2 location) const;

    engine::Node* _closeButton = nullptr;
    std::vector<std::string> _scores;
};
