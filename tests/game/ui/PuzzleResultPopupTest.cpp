/*
 * Covers the two popups that end a Puzzle game: the win with its coins and double reward, and the
 * loss with its replay and extra balls. Each test starts on an open Puzzle screen, builds a popup
 * for the fixture's board and shows it there, then checks coins, visible buttons and logged
 * events. A timed offer first holds the place of another button and gives way to it when it is
 * used or runs out. Coins, video readiness and saved progress are set before a popup is created,
 * because creating one may already pay.
 */
#include "support/ui/ScreenFixture.hpp"

#include "PuzzleResultStateSection.hpp"
#include "StateDump.hpp"

#include "economy/Prices.hpp"
#include "modes/puzzle/PuzzleGame.hpp"
#include "modes/puzzle/PuzzleSave.hpp"
#include "modes/puzzle/PuzzleProgress.hpp"
#include "ui/NotEnoughtPopup.hpp"
#include "ui/PuzzleLosePopup.hpp"
#include "ui/PuzzleOffer.hpp"
#include "ui/PuzzleWinPopup.hpp"

#include "engine/scene/Label.hpp"
#include "engine/ui/Button.hpp"

#include <filesystem>

namespace {

// The Puzzle result popups over a game screen of the small test board.
class PuzzleResultPopupTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        ASSERT_TRUE(openScreen(GameMode::PUZZLE));
    }
    /// Shows `popup` over the screen and lets its entrance finish.
    template <typename T>
    T* show(const engine::RefPtr<T>& popup) {
        // A failed creation comes back as null, so the calling test can stop at its own assertion
        // without adding anything to the screen.
        if (!popup) return nullptr;
        screen->addPopup(popup);
        tick();
        // The plain pointer stays good because the screen holds the popup as a child; it must not
        // be used after the popup has closed.
        return popup.get();
    }
    PuzzleWinPopup* win(int stage, int stars, bool rewarded, bool hasNext = true) {
        return show(PuzzleWinPopup::create(board, stage, stars, rewarded, hasNext));
    }
    // Null counts as not shown, and only the node's own flag is read, not that of its parents.
    static bool shown(const engine::Node* node) { return node && node->isVisible(); }
    static std::string progressFile() {
        return engine::FileUtils::getInstance()->getWritablePath() + GameParams::PUZZLE_SAVED_STAGE_FILE_NAME;
    }
};

} // namespace

TEST_F(PuzzleResultPopupTest, AWinPaysByItsStarsOnlyWhenItBeatsTheStoredBest) {
    struct Case {
        int stored; // stars of an earlier win of the stage, 0 for none
        int stars;
        int paid;
    };
    // The pay depends on the new stars alone: 20, 80 or 150. Going from 2 stars to 3 pays the full
    // 150, not the 70 between them, while an equal or lower result pays nothing.
    const Case cases[] = {{0, 1, 20}, {0, 2, 80}, {0, 3, 150}, {2, 3, 150}, {3, 2, 0}, {3, 3, 0}, {1, 1, 0}};
    for (const Case& c : cases) {
        // Progress lives in a file, so it is removed for each case; a win kept from the case
        // before would change what counts as the best.
        std::filesystem::remove(progressFile());
        PuzzleProgress progress = PuzzleProgress::read();
        if (c.stored > 0) progress.recordWin(0, c.stored);
        // The new win is recorded before the popup is made. The popup does no comparing of its
        // own: it is told through this flag whether to pay.
        bool rewarded = progress.recordWin(0, c.stars).rewarded;
        setCoins(1000);
        PuzzleWinPopup* popup = win(0, c.stars, rewarded);
        ASSERT_NE(popup, nullptr);
        // The coins are there as soon as the popup is shown, with no button tapped.
        EXPECT_EQ(coins(), 1000 + c.paid) << c.stored << " then " << c.stars;
        EXPECT_EQ(popup->getAmountLabel()->getString(), std::to_string(c.paid));
        EXPECT_EQ(popup->getOffer(), nullptr) << "no video is ready";
        EXPECT_TRUE(shown(popup->getMainMenuButton()));
        // Closing clears the screen for the popup of the next case.
        popup->close();
    }
}

TEST_F(PuzzleResultPopupTest, TheWinShowsItsStarsNextOnlyWhenAStageFollowsAndLeavesTheBoardRunning) {
    // The last argument says that no stage follows, which hides "Next"; the button still exists
    // and keeps its name.
    PuzzleWinPopup* last = win(199, 2, true, false);
    ASSERT_NE(last, nullptr);
    EXPECT_FALSE(shown(last->getNewGameButton()));
    EXPECT_EQ(last->getNewGameButton()->getName(), "next-button");
    EXPECT_FALSE(shown(last->getWatchVideoButton()));
    int stars = 0;
    // The panel's children are counted by name, so two stars won must mean exactly two star nodes.
    for (const auto& child : last->getPanel()->getChildren()) stars += child->getName() == "star" ? 1 : 0;
    EXPECT_EQ(stars, 2);
    EXPECT_EQ(board->pauses, 0);
    last->close();

    PuzzleWinPopup* next = win(4, 3, false, true);
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(shown(next->getNewGameButton()));
    EXPECT_EQ(next->getNewGameButton()->getTitleText(), "Next");
    // "Next" sits where "Main menu" sits on the other end-of-game popups.
    EXPECT_GT(next->getMainMenuButton()->getPositionY(), next->getNewGameButton()->getPositionY());
}

TEST_F(PuzzleResultPopupTest, TheDoubleRewardPaysOnceMoreForItsOwnVideoOnly) {
    videoReady = true;
    setCoins(0);
    PuzzleWinPopup* popup = win(2, 3, true);
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->getOffer(), nullptr);
    EXPECT_TRUE(shown(popup->getOffer()));
    EXPECT_FALSE(shown(popup->getMainMenuButton()));
    EXPECT_EQ(coins(), 150);

    // The video is ready but the player has not asked for it, so a completion reported now must
    // not be taken for the offer's.
    completeVideo(); // a report of no video of the offer's
    EXPECT_EQ(coins(), 150);
    popup->menuDoubleRewardCallback();
    popup->menuDoubleRewardCallback(); // a second tap in the same frame
    EXPECT_EQ(videosShown, 1);
    // Using the offer hides it at once and brings back the main menu button, before the video has
    // completed.
    EXPECT_FALSE(shown(popup->getOffer()));
    EXPECT_TRUE(shown(popup->getMainMenuButton()));
    completeVideo();
    completeVideo(); // a second completion
    // The win paid 150 when shown and the video pays the same again. A third payment would make
    // 450.
    EXPECT_EQ(coins(), 300);
    // The event counts stages from 1, so stage index 2 is logged as "stage 3".
    EXPECT_EQ(count({"Puzzle", "stage 3", "x2 reward", 1}), 1);
}

TEST_F(PuzzleResultPopupTest, OffersStandFiveSecondsThenGiveWayToTheirButton) {
    videoReady = true;
    PuzzleWinPopup* won = win(0, 1, true);
    ASSERT_NE(won, nullptr);
    // The offer is looked at half a second before its time is up and, after one more second, half
    // a second past it, which leaves room for frames that don't land on the exact moment.
    wait(PuzzleOffer::SECONDS - 0.5f);
    EXPECT_TRUE(shown(won->getOffer()));
    wait(1.0f);
    EXPECT_FALSE(shown(won->getOffer()));
    EXPECT_TRUE(shown(won->getMainMenuButton()));
    won->close();

    // On a loss the offer covers the replay button, where on a win it covers the main menu button.
    PuzzleLosePopup* lost = show(PuzzleLosePopup::create(board, 6, 0));
    ASSERT_NE(lost, nullptr);
    EXPECT_EQ(lost->getNewGameButton()->getName(), "replay-button");
    EXPECT_FALSE(shown(lost->getNewGameButton()));
    EXPECT_TRUE(shown(lost->getOffer()));
    wait(PuzzleOffer::SECONDS + 0.5f);
    EXPECT_FALSE(shown(lost->getOffer()));
    EXPECT_TRUE(shown(lost->getNewGameButton()));
    EXPECT_EQ(lost->getNewGameButton()->getTitleText(), "Replay");
}

TEST_F(PuzzleResultPopupTest, TheReplayWithBallsNeedsItsPrice) {
    // One coin short is the closest case that must be refused; with one more the replay would be
    // paid for.
    setCoins(Prices::PUZZLE_REPLAY_WITH_BALLS - 1);
    PuzzleLosePopup* lost = show(PuzzleLosePopup::create(board, 6, 3));
    ASSERT_NE(lost, nullptr);
    // Events logged while opening the screen and the popup are dropped, so the count below belongs
    // to the callback alone.
    events.clear();
    lost->menuReplayWithAddedBallsCallback();
    tick();
    auto* notice = popup<NotEnoughtPopup>(NotEnoughtPopup::NAME);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->getMessageLabel()->getString(), "You need 150 coins to use this function!");
    EXPECT_EQ(coins(), Prices::PUZZLE_REPLAY_WITH_BALLS - 1);
    EXPECT_EQ(count({"Puzzle", "replay with added balls", "stage 7", 1}), 1);
    // A refusal uses nothing up: the coins are unchanged and the offer stays for another try.
    EXPECT_TRUE(shown(lost->getOffer()));
}

TEST_F(PuzzleResultPopupTest, TwoTapsOnTheReplayWithBallsPayOnce) {
    setCoins(1000);
    PuzzleLosePopup* lost = show(PuzzleLosePopup::create(board, 6, 3));
    ASSERT_NE(lost, nullptr);
    lost->menuReplayWithAddedBallsCallback();
    // The second call comes before any tick, while the popup is still there, so the popup itself
    // has to remember that it has been paid.
    lost->menuReplayWithAddedBallsCallback();
    EXPECT_EQ(coins(), 1000 - Prices::PUZZLE_REPLAY_WITH_BALLS);
}

TEST_F(PuzzleResultPopupTest, TheDriverDumpsTheResultAsShown) {
    StateDump dump;
    addPuzzleResultStateSection(dump);
    // With no result popup on the screen the section adds no key at all, so a reader must test for
    // it before reading.
    EXPECT_FALSE(dump.collect().count("puzzleResult"));

    videoReady = true;
    PuzzleWinPopup* won = win(4, 2, true);
    ASSERT_NE(won, nullptr);
    engine::ValueMap state = dump.collect().at("puzzleResult").asValueMap();
    EXPECT_EQ(state.at("kind").asString(), "win");
    // The dump counts stages from 1, so index 4 appears as 5; the loss below turns 8 into 9 in the
    // same way.
    EXPECT_EQ(state.at("stage").asInt(), 5);
    EXPECT_EQ(state.at("stars").asInt(), 2);
    EXPECT_TRUE(state.at("rewarded").asBool());
    EXPECT_EQ(state.at("reward").asInt(), 80);
    EXPECT_EQ(state.at("amount").asString(), "80");
    EXPECT_TRUE(state.at("offer").asBool());
    std::vector<std::string> buttons;
    for (const engine::Value& name : state.at("buttons").asValueVector()) buttons.push_back(name.asString());
    EXPECT_NE(std::find(buttons.begin(), buttons.end(), "double-reward-button"), buttons.end());
    EXPECT_NE(std::find(buttons.begin(), buttons.end(), "next-button"), buttons.end());
    // The button list holds what can be seen. While the double reward stands in its place, the
    // main menu button is left out.
    EXPECT_EQ(std::find(buttons.begin(), buttons.end(), "main-menu-button"), buttons.end());
    // The win is closed first so that only the losing popup is on the screen at the next dump.
    won->close();

    show(PuzzleLosePopup::create(board, 8, 0));
    state = dump.collect().at("puzzleResult").asValueMap();
    EXPECT_EQ(state.at("kind").asString(), "lose");
    EXPECT_EQ(state.at("stage").asInt(), 9);
    EXPECT_TRUE(state.at("offer").asBool());
}

// Each way a result popup plays on opens one screen however often it is tapped in a frame, and
// charges once: "Next" the next stage with no bonus, "Replay" the same with none, "+3 balls" the
// same with three more than the lost game had (3, then 6).
TEST_F(PuzzleResultPopupTest, EachWayOnOpensOneScreenOfItsStageAndBonus) {
    enum Way { NEXT, REPLAY, MORE_BALLS };
    struct Case {
        const char* what;
        Way way;
        int bonus; // of the game that ended
        int stage; // opened
        int openedBonus;
        int charged;
    };
    constexpr int price = Prices::PUZZLE_REPLAY_WITH_BALLS;
    // The stage index is 4 throughout: "Next" opens 5 and the others open 4 again. Extra balls add
    // up, so a lost game with 3 of them leads to 3 + 3 = 6, while a plain replay falls back to 0.
    const Case cases[] = {
        {"Next", NEXT, 0, 5, 0, 0},
        {"Replay", REPLAY, 3, 4, 0, 0},
        {"+3 balls", MORE_BALLS, 0, 4, 3, price},
        {"+3 balls again", MORE_BALLS, 3, 4, 6, price},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case before left another game running, so a new screen and board are opened for each
        // one.
        ASSERT_TRUE(openScreen(GameMode::PUZZLE));
        PuzzleSave::erase(); // as a decided stage leaves it
        setCoins(1000);
        engine::ui::Button* button = nullptr;
        if (c.way == NEXT) {
            PuzzleWinPopup* won = win(4, 3, false, true);
            ASSERT_NE(won, nullptr);
            button = won->getNewGameButton();
        } else {
            PuzzleLosePopup* lost = show(PuzzleLosePopup::create(board, 4, c.bonus));
            ASSERT_NE(lost, nullptr);
            if (c.way == REPLAY) wait(PuzzleOffer::SECONDS + 0.5f); // "Replay" shows once the offer has run out
            button = c.way == REPLAY ? lost->getNewGameButton() : lost->getOffer()->getButton();
        }
        ASSERT_TRUE(shown(button));
        // Opening the fixture's screen may have logged a view, so the list is emptied right before
        // the taps.
        screenViews.clear();
        // The centre is worked out once, before the first tap, so that the second one needs
        // nothing from a button that may be gone by then.
        engine::Vec2 centre = worldCentre(button);
        tap(centre);
        tap(centre);
        tick();
        EXPECT_EQ(screenViews, std::vector<std::string>{"Puzzle Scene"});
        EXPECT_EQ(coins(), 1000 - c.charged);
        auto* opened = dynamic_cast<PuzzleGame*>(BaseGame::current());
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(runningScene(), GamePlayScene::SCENE_NAME);
        EXPECT_EQ(opened->getStage(), c.stage);
        // The bonus and the volley are checked apart: the first is what the next loss adds to, the
        // second is what the player really shoots.
        EXPECT_EQ(opened->getBonusBalls(), c.openedBonus);
        EXPECT_EQ(opened->getVolleySize(), PuzzleGame::BASE_BALLS + c.openedBonus);
    }
}
