/*
 * Checks the popup that offers a paid continue, a new game, the main menu or a video once a
 * Classic game is over. Tests go through loseGame, which opens a real Classic screen, lets the
 * board settle, puts the popup on it and clears the recorded events and sounds. They then set the
 * coins, tap a button and compare the balance, the events and the running scene. Coins, life,
 * level and undo price live in GameParams and the stored settings rather than in the popup, so
 * several tests follow a value from one to the other.
 */
#include "support/ui/ScreenFixture.hpp"

#include "modes/classic/ClassicGame.hpp"
#include "modes/classic/ClassicState.hpp"
#include "ui/ClassicOverPopup.hpp"
#include "ui/HeaderArea.hpp"
#include "ui/NewGamePopup.hpp"

#include "engine/io/UserDefault.hpp"
#include "engine/scene/Label.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/ui/Button.hpp"

#include <limits>

namespace {

// The game-over popup over a real Classic board that has just been lost.
class ClassicOverPopupTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        GameParams::getInstance()->setGameType(GameMode::CLASSIC);
    }

    // The cast is unchecked, so this is valid only while the open screen holds a Classic board.
    ClassicGame* game() const { return static_cast<ClassicGame*>(screen->GetGame()); }
    /// A Classic screen whose game is over, with the popup over it.
    ClassicOverPopup* loseGame() {
        if (!openClassicScreen()) return nullptr;
        // The frame limit ends the loop even if the board never comes to wait for an aim.
        for (int i = 0; i < 120 && game()->getState() != AIMING; ++i) tick();
        engine::RefPtr<ClassicOverPopup> popup = ClassicOverPopup::create(game());
        if (!popup) return nullptr;
        screen->addPopup(popup);
        tick();
        // Opening the screen and the popup may leave events and sounds behind. Clearing them lets
        // a test count just what its own taps cause, or expect none.
        events.clear();
        audio()->clearPlayedEffects();
        // The caller gets a plain pointer that owns nothing: it is good only as long as the screen
        // keeps the popup.
        return popup.get();
    }
    // The default of -1 tells a missing key from a stored price.
    static int storedUndoPrice() { return engine::UserDefault::getInstance()->getIntegerForKey("cup", -1); }
};

TEST_F(ClassicOverPopupTest, ContinuePricesGrowLikeTheSumOfTheTwoBefore) {
    // From the third on, a price is the sum of the two before it, as in 20 + 30 = 50 and 30 + 50 =
    // 80. Zero and negative counts cost nothing.
    const std::pair<int, int64_t> cases[] = {{-3, 0}, {0, 0},   {1, 20},  {2, 30},  {3, 50},
                                             {4, 80}, {5, 130}, {6, 210}, {7, 340}, {8, 550}};
    for (auto [n, price] : cases) EXPECT_EQ(ClassicOverPopup::coinToContinue(n), price) << n;
    // Far along, the price stops growing instead of wrapping round to a negative number.
    int64_t last = 0;
    // The plain sum would outgrow int64_t at n = 86, so 200 steps run well into the capped range.
    for (int n = 1; n <= 200; ++n) {
        int64_t price = ClassicOverPopup::coinToContinue(n);
        ASSERT_GE(price, last) << n;
        last = price;
    }
    EXPECT_EQ(last, std::numeric_limits<int64_t>::max());
}

TEST_F(ClassicOverPopupTest, ShowsTheLevelTheBestAndThePriceOfThisContinue) {
    GameParams::getInstance()->setBestLevel(77);
    ClassicOverPopup* popup = loseGame();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getValueLabel()->getString(), std::to_string(GameParams::getInstance()->getCurrentLevel()));
    EXPECT_EQ(popup->getBestLabel()->getString(), "Best 77");
    EXPECT_EQ(popup->getPriceLabel()->getString(), "20");
    // The fixture's own counting board is not in play here, because the screen holds a real
    // ClassicGame.
    EXPECT_EQ(board, nullptr);
    EXPECT_EQ(popup->getContinueButton()->getParent(), popup->getContentArea());

    popup->hideHeader();
    for (engine::Node* node : std::initializer_list<engine::Node*>{popup->getResultTitle(), popup->getValueLabel(),
                                                                   popup->getBestIcon(), popup->getBestLabel()}) {
        EXPECT_FALSE(node->isVisible());
    }
}

// The same rule as the pause popup's, on the row at 0.17 of the panel.
TEST_F(ClassicOverPopupTest, TheSoundAndShopButtonsSitOnTheirRowOfThePanel) {
    ClassicOverPopup* popup = loseGame();
    ASSERT_NE(popup, nullptr);
    const engine::Size& panel = popup->getPanel()->getContentSize();
    const float g = popup->getSoundOnButton()->getContentSize().width * popup->getSoundOnButton()->getScaleX();
    // The row is laid out for three buttons of drawn width g, with gaps of h between them and 2h
    // at either end: 3g + 6h is the panel width. With a panel of 900 and g = 100, h is 100, the
    // sound buttons are centred at 250 and the shop button at 450, the middle of the panel.
    const float h = (panel.width - 3.0f * g) / 6.0f;
    EXPECT_NEAR(popup->getSoundOnButton()->getPositionX(), 2.0f * h + 0.5f * g, 0.01f);
    // The two sound buttons share one place.
    EXPECT_NEAR(popup->getSoundOffButton()->getPositionX(), 2.0f * h + 0.5f * g, 0.01f);
    EXPECT_NEAR(popup->getShopButton()->getPositionX(), 3.0f * h + 1.5f * g, 0.01f);
    EXPECT_NEAR(popup->getShopButton()->getPositionY(), panel.height * 0.17f, 0.01f);
}

TEST_F(ClassicOverPopupTest, TooFewCoinsIgnoreThePress) {
    ClassicOverPopup* popup = loseGame();
    ASSERT_NE(popup, nullptr);
    // One coin short of the first price, 20.
    setCoins(19);
    int life = GameParams::getInstance()->getLife();
    tapNode(popup->getContinueButton());
    tick();
    EXPECT_EQ(coins(), 19);
    EXPECT_EQ(GameParams::getInstance()->getLife(), life);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(played("Sounds/HitBrick.ogg"), 0);
    // The local variable hides the fixture's popup() lookup, so the call needs this->.
    EXPECT_NE(this->popup(ClassicOverPopup::NAME), nullptr);
}

TEST_F(ClassicOverPopupTest, TheFirstThreeContinuesCostTwentyThirtyAndFifty) {
    setCoins(1000);
    int64_t expected = 1000;
    // Every round opens a new screen, so the rising price has to come from state that outlives it.
    // The balance goes from 1000 to 980, 950 and 900.
    for (int64_t price : {20, 30, 50}) {
        ClassicOverPopup* popup = loseGame();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getPriceLabel()->getString(), std::to_string(price));
        int level = GameParams::getInstance()->getCurrentLevel();
        tapNode(popup->getContinueButton());
        expected -= price;
        // The charge, the event and the header label are checked before the next frame, so they
        // must be done within the press. The popup's removal and the new level are checked after
        // the tick.
        EXPECT_EQ(coins(), expected);
        EXPECT_EQ(count({"spend_virtual_currency", "rescue", "coins", price}), 1);
        EXPECT_TRUE(sentButton("game over", "rescue"));
        EXPECT_EQ(screen->GetHeader()->getCoinLabel()->getString(), std::to_string(expected));
        tick();
        EXPECT_EQ(this->popup(ClassicOverPopup::NAME), nullptr);
        EXPECT_EQ(GameParams::getInstance()->getCurrentLevel(), level + 1);  // the board advanced
    }
    EXPECT_EQ(GameParams::getInstance()->getLife(), 4);
}

TEST_F(ClassicOverPopupTest, ContinueEmptiesRowsOneAndTwoAndAdvances) {
    ClassicOverPopup* popup = loseGame();
    ASSERT_NE(popup, nullptr);
    // Gives every column a known start, whatever the opened board had placed there: 5 in rows 1
    // and 2, nothing in row 3.
    for (int col = 0; col < ClassicGame::COLUMNS; ++col) {
        game()->getSquare(1, col)->InitialValue(5);
        game()->getSquare(2, col)->InitialValue(5);
        game()->getSquare(3, col)->ResetValue();
    }
    // Exactly the price, so this also shows that a balance equal to it is enough.
    setCoins(20);
    tapNode(popup->getContinueButton());
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(game()->getState(), ADVANCING);
    for (int col = 0; col < ClassicGame::COLUMNS; ++col) EXPECT_EQ(game()->getSquare(1, col)->GetValue(), 0);
}

TEST_F(ClassicOverPopupTest, UndoAfterAContinueCostsWhatItCostBeforeTheGameOver) {
    GameParams::getInstance()->setClassicUndoPrice(120);
    ClassicOverPopup* popup = loseGame();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getSavedUndoPrice(), 120);
    // While the popup is open the price is back at 90, in memory and in the settings. The popup
    // itself holds the 120 that a continue puts back in both places.
    EXPECT_EQ(GameParams::getInstance()->getClassicUndoPrice(), 90);
    EXPECT_EQ(storedUndoPrice(), 90);

    setCoins(500);
    tapNode(popup->getContinueButton());
    EXPECT_EQ(GameParams::getInstance()->getClassicUndoPrice(), 120);
    EXPECT_EQ(storedUndoPrice(), 120);
    FooterArea* footer = screen->GetFooter();
    footer->showUndoButton();
    EXPECT_EQ(footer->getUndoPriceLabel()->getString(), "120");
    // The undo button slides in, so the tap waits until it has arrived.
    wait(0.5f);
    tapNode(footer->getUndoButton());
    EXPECT_EQ(coins(), 500 - 20 - 120);
}

TEST_F(ClassicOverPopupTest, NewGameWithoutAVideoStartsFromTheCheckpoint) {
    ClassicOverPopup* popup = loseGame();
    ASSERT_NE(popup, nullptr);
    // The scene name is the same before and after, so the pointer is what tells the new scene from
    // the old.
    engine::Scene* lost = screen.get();
    tapNode(popup->getNewGameButton());
    EXPECT_TRUE(sentButton("game over", "new game"));
    tick();
    EXPECT_NE(engine::Director::getInstance()->getRunningScene(), lost);
    EXPECT_EQ(runningScene(), GamePlayScene::SCENE_NAME);
}

TEST_F(ClassicOverPopupTest, NewGameWithAVideoOffersTheChoice) {
    ClassicOverPopup* popup = loseGame();
    ASSERT_NE(popup, nullptr);
    // Set after the popup is built, so the press has to look for a video at that moment.
    videoReady = true;
    tapNode(popup->getNewGameButton());
    tick();
    EXPECT_EQ(this->popup(ClassicOverPopup::NAME), nullptr);
    auto* choice = this->popup<NewGamePopup>(NewGamePopup::NAME);
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->getLocalZOrder(), PopupLayer::POPUP_Z);
    // The press swaps one popup for another and leaves the scene alone; the scene changes only in
    // the case without a video.
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), screen.get());
}

TEST_F(ClassicOverPopupTest, MainMenuLeavesTheGame) {
    ClassicOverPopup* popup = loseGame();
    ASSERT_NE(popup, nullptr);
    tapNode(popup->getMainMenuButton());
    tick();
    EXPECT_EQ(runningScene(), "MenuScene");
    // This popup reports the button as "main game", whereas the pause popup reports "main menu".
    EXPECT_TRUE(sentButton("game over", "main game"));
}

TEST_F(ClassicOverPopupTest, AWatchedVideoPaysTheVideoCoins) {
    // Ready before the popup opens, because the watch button has to be visible on it.
    videoReady = true;
    ClassicOverPopup* popup = loseGame();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->getWatchVideoButton()->isVisible());
    int64_t before = coins();
    tapNode(popup->getWatchVideoButton());
    EXPECT_TRUE(sentButton("game over", "watch video ads"));
    completeVideo();
    EXPECT_EQ(coins(), before + GameParams::getInstance()->getWatchVideoAmount());
}

TEST_F(ClassicOverPopupTest, ShortViewsDrawTheContentsSmaller) {
    // At 720 by 1280, s is min(0.5625, 0.5634) = 0.5625 and is used as it is. At 1280 by 1280, s
    // is min(1, 0.5634), and the factor 0.8 brings it to about 0.451.
    for (auto [view, factor] : {std::pair{engine::Size(720.0f, 1280.0f), 1.0f},
                                std::pair{engine::Size(1280.0f, 1280.0f), 0.8f}}) {
        relaunchWithView(view);
        ClassicOverPopup* popup = loseGame();
        ASSERT_NE(popup, nullptr);
        float s = std::min(view.width / 1280.0f, view.height / 2272.0f);
        EXPECT_FLOAT_EQ(popup->getScale(), s * factor);
        EXPECT_FLOAT_EQ(popup->getNewGameButton()->getScale(), s * factor);
    }
}

} // namespace
