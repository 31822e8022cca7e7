/*
 * Drives the game screen through ScreenFixture and checks its layout, screen report, effect
 * passes, touch order and the offer to try a skin. The offer tests first set coins, owned skins,
 * trial start times and the request flag, and only then open the screen, because the offer is
 * decided while it opens. They read the outcome from the popup found by name and from the flag
 * left in UserDefault. State carries over when a test opens the screen again, so the order of
 * setup and opening matters.
 */
#include "support/ui/ScreenFixture.hpp"

#include "economy/TryPopup.hpp"
#include "ui/HeaderArea.hpp"

#include "engine/core/DeviceClock.hpp"
#include "engine/io/UserDefault.hpp"
#include "engine/render/ProgramState.hpp"
#include "engine/scene/LayerColor.hpp"

#include <set>

namespace {

class GamePlaySceneTest : public ScreenFixture {
protected:
    // Edges are in the parent's coordinates, so they can be set against the root's content height
    // without the screen's fit scale.
    static float top(const engine::Node* node) { return node->getBoundingBox().getMaxY(); }
    static float bottom(const engine::Node* node) { return node->getBoundingBox().getMinY(); }

    /// Owns every skin of the trial range but those in `notOwned`.
    static void ownAllBut(const std::set<int>& notOwned) {
        // The flag is written both ways, so a later call replaces the ownership set by an earlier
        // one instead of adding to it.
        for (sShopOrbixType& skin : GameParams::getInstance()->getShopOrbixList()) {
            skin.unlocked = !notOwned.count(skin.id);
        }
    }
    static void requestTrial() {
        engine::UserDefault::getInstance()->setBoolForKey("NEED_SHOW_TRY", true);
    }
    // Making an offer clears the flag, so reading it back tells whether the request was used up.
    static bool trialRequested() { return engine::UserDefault::getInstance()->getBoolForKey("NEED_SHOW_TRY", false); }
};

TEST_F(GamePlaySceneTest, StacksHeaderBoardAndFooterOnNormalAndTallScreens) {
    struct Case {
        engine::Size view;
        bool tall;
        float footerHeight;
    };
    // The footer takes what is left under the header and board, which need 2020 together. 720 x
    // 1280 fits at 720 / 1280 = 0.5625, so the root is 1280 / 0.5625 = 2275.56 high and the footer
    // 255.56. At 720 x 1560 the root is 2773.33 high and 100 more goes above the header, leaving
    // 653.33. The square view is limited by its height: the scale is 1280 / 2272, the root 2272
    // high and the footer 252.
    const Case cases[] = {
        {{720.0f, 1280.0f}, false, 2275.5556f - 2020.0f},
        {{720.0f, 1560.0f}, true, 2773.3333f - 2020.0f - 100.0f},
        {{1080.0f, 1920.0f}, false, 2275.5556f - 2020.0f},
        {{1280.0f, 1280.0f}, false, 2272.0f - 2020.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.view.width << " x " << c.view.height);
        relaunchWithView(c.view);
        ASSERT_EQ(GameParams::getInstance()->getIsIphoneX(), c.tall);
        openScreen();

        float scale = std::min(c.view.width / 1280.0f, c.view.height / 2272.0f);
        EXPECT_FLOAT_EQ(screen->getScale(), scale);
        engine::LayerColor* root = screen->getRoot();
        EXPECT_NEAR(root->getContentSize().height, c.view.height / scale, 0.01f);
        EXPECT_NEAR(root->getContentSize().width * scale, c.view.width, 0.01f);
        float offset = c.tall ? 100.0f : 0.0f;
        HeaderArea* header = screen->GetHeader();
        FooterArea* footer = screen->GetFooter();
        BaseGame* game = screen->GetGame();
        EXPECT_NEAR(top(header), root->getContentSize().height - offset, 0.01f);
        EXPECT_NEAR(top(game), bottom(header), 0.01f);
        EXPECT_FLOAT_EQ(game->getPositionX(), root->getContentSize().width / 2.0f);
        EXPECT_NEAR(footer->getContentSize().height, c.footerHeight, 0.01f);
        EXPECT_NEAR(bottom(footer), 0.0f, 0.01f);
        EXPECT_NEAR(top(footer), bottom(game), 0.01f);
        // The footer's prompt sits 80 higher on a tall screen.
        EXPECT_NEAR(footer->getPromptLabel()->getPositionY(),
                    footer->getContentSize().height / 2.0f + (c.tall ? 80.0f : 0.0f), 0.01f);
        EXPECT_EQ(header->getLocalZOrder(), GamePlayScene::HEADER_Z);
        EXPECT_EQ(game->getLocalZOrder(), GamePlayScene::BOARD_Z);
        EXPECT_EQ(footer->getLocalZOrder(), GamePlayScene::FOOTER_Z);
    }
}

TEST_F(GamePlaySceneTest, ReportsItsScreenAndPreparesTheShockwaveForClassicAndPuzzle) {
    struct Case {
        GameMode mode;
        const char* name;
        bool shockwave;
    };
    const Case cases[] = {{GameMode::CLASSIC, "Classic Scene", true},
                          {GameMode::PUZZLE, "Puzzle Scene", true},
                          {GameMode::HUNDRED_BALLS, "100 Balls Scene", false}};
    for (const Case& c : cases) {
        // Emptied so that the exact comparison below sees this case's report alone.
        screenViews.clear();
        openScreen(c.mode);
        EXPECT_EQ(screenViews, std::vector<std::string>{c.name});
        EXPECT_EQ(screen->getName(), "GamePlayScene");
        ASSERT_EQ(screen->getEffectPasses().size(), c.shockwave ? 1u : 0u) << c.name;
        if (!c.shockwave) continue;
        engine::ProgramState* pass = screen->getEffectPasses()[0].get();
        // The fallback of -1 differs from both expected values, so a uniform that was never set
        // cannot pass for the real 0 of `u_time`.
        EXPECT_FLOAT_EQ(pass->getUniformFloat("u_aspectRatio", -1.0f), 720.0f / 1280.0f);
        EXPECT_FLOAT_EQ(pass->getUniformFloat("u_time", -1.0f), 0.0f);
    }
}

TEST_F(GamePlaySceneTest, FailsWhenTheBoardCannotBeBuilt) {
    // A factory that yields no board and a missing factory both make create() return null, not a
    // screen without a board.
    EXPECT_FALSE(GamePlayScene::create(GameMode::CLASSIC, [](GamePlayScene*) { return nullptr; }));
    EXPECT_FALSE(GamePlayScene::create(GameMode::CLASSIC, nullptr));
}

TEST_F(GamePlaySceneTest, PopupsTakeEveryTouchBeforeTheBoard) {
    openScreen();
    int boardTouches = 0;
    auto listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Counts whatever reaches it, with no test of the position, so even a tap in a screen corner
    // would show up in the count.
    listener->onTouchBegan = [&boardTouches](engine::Touch*, engine::Event*) {
        ++boardTouches;
        return true;
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, board);
    engine::Vec2 onBoard = worldCentre(board);
    tap(onBoard);
    EXPECT_EQ(boardTouches, 1);

    videoReady = true;
    engine::RefPtr<TryPopup> popup = TryPopup::create(9);
    ASSERT_TRUE(popup);
    screen->addPopup(popup);
    tick();
    for (engine::Vec2 point : {onBoard, engine::Vec2(5.0f, 5.0f), engine::Vec2(715.0f, 1275.0f)}) tap(point);
    EXPECT_EQ(boardTouches, 1);
}

TEST_F(GamePlaySceneTest, TrialCandidatesAreDearUnownedSkinsNotOnTrial) {
    setCoins(5000);
    // Skins 8 to 12 cost 800 to 4000 and are affordable; 13 (8000) and up are not.
    EXPECT_EQ(GamePlayScene::trialCandidates(), (std::vector<int>{13, 14, 15, 16, 17, 18, 19, 20}));

    GameParams::getInstance()->getShopOrbixList()[13].unlocked = true;          // skin 14 owned
    // The stamp is the trial's start in seconds. It is stored as a float, which rounds large
    // values, so both cases stay at least an hour away from the end at 8 h.
    engine::UserDefault::getInstance()->setFloatForKey("ttb_15", static_cast<float>(engine::DeviceClock::now() - 3600));  // 8 h trial, 1 h in
    engine::UserDefault::getInstance()->setFloatForKey("ttb_16", static_cast<float>(engine::DeviceClock::now() - 9 * 3600));  // over
    EXPECT_EQ(GamePlayScene::trialCandidates(), (std::vector<int>{13, 16, 17, 18, 19, 20}));

    setCoins(0);
    // Skin 3 is unowned too but must not appear: candidates start at 8.
    ownAllBut({3, 8, 20});
    EXPECT_EQ(GamePlayScene::trialCandidates(), (std::vector<int>{8, 20}));
}

TEST_F(GamePlaySceneTest, TrialOfferNeedsTheRequestAndAReadyVideo) {
    setCoins(0);
    struct Case {
        bool requested, ready, offered;
    };
    for (Case c : {Case{false, true, false}, Case{true, false, false}, Case{true, true, true}}) {
        engine::UserDefault::getInstance()->setBoolForKey("NEED_SHOW_TRY", c.requested);
        videoReady = c.ready;
        openScreen();
        auto* offer = popup<TryPopup>(TryPopup::NAME);
        EXPECT_EQ(offer != nullptr, c.offered) << c.requested << c.ready;
        // The request survives when the video is not ready, so a later opening can still make the
        // offer.
        EXPECT_EQ(trialRequested(), c.requested && !c.offered);
        if (!offer) continue;
        EXPECT_EQ(offer->getLocalZOrder(), PopupLayer::POPUP_Z);
        EXPECT_GE(offer->getSkinId(), 8);
        EXPECT_LE(offer->getSkinId(), 20);
    }
}

TEST_F(GamePlaySceneTest, TrialDrawPicksEveryCandidateAndOnlyCandidates) {
    setCoins(0);
    ownAllBut({9, 12, 17});
    videoReady = true;
    std::set<int> drawn;
    // If the draw is even, one given skin of the three stays undrawn with a chance of (2/3)^60,
    // about 3 in 100 billion.
    for (int i = 0; i < 60; ++i) {
        requestTrial();
        openScreen();
        auto* offer = popup<TryPopup>(TryPopup::NAME);
        ASSERT_NE(offer, nullptr);
        drawn.insert(offer->getSkinId());
    }
    EXPECT_EQ(drawn, (std::set<int>{9, 12, 17}));
}

TEST_F(GamePlaySceneTest, NoQualifyingSkinMeansNoOfferAndTheRequestStays) {
    videoReady = true;
    ownAllBut({});
    requestTrial();
    openScreen();
    EXPECT_EQ(popup(TryPopup::NAME), nullptr);
    EXPECT_TRUE(trialRequested());

    // Every unowned skin affordable, or on trial: still nothing to offer.
    ownAllBut({8, 9});
    // Exactly the price of skin 8, which counts as affordable; skin 9 is ruled out by the trial
    // started on the next line.
    setCoins(800);
    engine::UserDefault::getInstance()->setFloatForKey("ttb_9", static_cast<float>(engine::DeviceClock::now()));
    openScreen();
    EXPECT_EQ(popup(TryPopup::NAME), nullptr);
    EXPECT_TRUE(trialRequested());

    setCoins(799);  // skin 8 (800) is now dearer than the balance
    openScreen();
    auto* offer = popup<TryPopup>(TryPopup::NAME);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->getSkinId(), 8);
    EXPECT_FALSE(trialRequested());
}

} // namespace
