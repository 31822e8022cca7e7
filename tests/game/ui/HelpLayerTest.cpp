// The first-run hint over a new player's menu.
#include "support/ui/MenuFixture.hpp"

#include "modes/GameMode.hpp"
#include "modes/puzzle/Map.hpp"
#include "modes/puzzle/PuzzleGame.hpp"
#include "ui/GamePlayScene.hpp"
#include "ui/GameUi.hpp"
#include "ui/HelpLayer.hpp"

#include "engine/scene/Sprite.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/PageView.hpp"

namespace {

class HelpLayerTest : public MenuFixture {
protected:
    // Looked up afresh on each call and null once the hint has left the scene, so tests use it
    // both to reach the hint and to check that it is there.
    HelpLayer* hint() const { return dynamic_cast<HelpLayer*>(scene->getChildByName(HelpLayer::NAME)); }
    int currentPage() const { return menu()->getPageView()->getCurrentPageIndex(); }
    // The rectangle `node` covers on the screen, points.
    static engine::Rect onScreen(const engine::Node* node) {
        // Both corners are converted, so the scale of the node and its parents is included in the
        // size. This holds for nodes that are not rotated.
        engine::Vec2 low = node->convertToWorldSpace({});
        engine::Vec2 high = node->convertToWorldSpace({node->getContentSize().width, node->getContentSize().height});
        return {low.x, low.y, high.x - low.x, high.y - low.y};
    }
};

TEST_F(HelpLayerTest, OnlyANewPlayersMenuShowsIt) {
    struct Case {
        const char* name;
        bool firstVisit;
        int bestLevel;
        bool shown;
    };
    // Both conditions are needed: the first-run flag still set and no Classic level reached. The
    // last two rows break one of them each.
    const Case cases[] = {
        {"a first visit", true, 0, true},
        {"the tutorial done (\"ftc\" false)", false, 0, false},
        {"a Classic level reached", true, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.firstVisit) firstVisit();
        launch()->setBestLevel(c.bestLevel);
        ASSERT_TRUE(openMenu());
        EXPECT_EQ(hint() != nullptr, c.shown);
        // The test's own reference goes first, then the director's scenes, then GameParams, so the
        // next case launches from stored values alone.
        scene = nullptr;
        engine::Director::getInstance()->reset();
        GameParams::destroyInstance();
        // Cleared here because only some cases call firstVisit(); otherwise the flag would leak
        // from one row into the next.
        store()->setBoolForKey(GameParams::FIRST_RUN_KEY, false);
    }
}

// Its window is the page area; "Ready" and the highlight sit at the first stage's place of the
// stage area fitted into it from the top.
TEST_F(HelpLayerTest, ReadySitsOverTheFirstStageOfThePuzzlePage) {
    for (engine::Size size : {PHONE, TALL_PHONE}) {
        SCOPED_TRACE(size.height);
        firstVisit();
        ASSERT_TRUE(openMenu(size));
        ASSERT_TRUE(hint());
        engine::Rect window = onScreen(engine::layout::find(hint(), "help-window"));
        engine::Rect pages = onScreen(menu()->getPageView());
        EXPECT_NEAR(window.getMinX(), pages.getMinX(), 0.5f);
        EXPECT_NEAR(window.getMinY(), pages.getMinY(), 0.5f);
        EXPECT_NEAR(window.getMaxX(), pages.getMaxX(), 0.5f);
        EXPECT_NEAR(window.getMaxY(), pages.getMaxY(), 0.5f);

        // The smaller ratio lets the whole area fit. With made-up sizes, a 600 x 900 window and a
        // 1200 x 1500 area give min(0.5, 0.6) = 0.5; the drawn area is then 750 high and the spare
        // 150 stays at the bottom.
        float areaScale = std::min(window.size.width / HelpLayer::STAGE_AREA.width,
                                   window.size.height / HelpLayer::STAGE_AREA.height);
        // The place is measured from the area's lower left corner. Across, it is taken from the
        // middle, as the area is centred; upwards, from the top edge, where the area is attached.
        engine::Vec2 expected(window.getMidX() + (HelpLayer::FIRST_STAGE_PLACE.x - HelpLayer::STAGE_AREA.width / 2) * areaScale,
                              window.getMaxY() + (HelpLayer::FIRST_STAGE_PLACE.y - HelpLayer::STAGE_AREA.height) * areaScale);
        // The casts give both list entries one type, which the braced list needs.
        for (const engine::Node* piece : {static_cast<engine::Node*>(hint()->getReadyButton()),
                                          static_cast<engine::Node*>(hint()->getHighlight())}) {
            engine::Vec2 centre = centreOf(piece);
            EXPECT_NEAR(centre.x, expected.x, 0.5f);
            EXPECT_NEAR(centre.y, expected.y, 0.5f);
        }
        scene = nullptr;
        engine::Director::getInstance()->reset();
        GameParams::destroyInstance();
    }
}

TEST_F(HelpLayerTest, TouchesAndTheBackKeyUnderTheHintReachNothing) {
    firstVisit();
    ASSERT_TRUE(openMenu());
    engine::Node* mark = engine::layout::find(node("settings-button"), "menu-attention");
    tap(centreOf(node("classic")));
    tap(centreOf(node("settings-button")));
    tap(centreOf(node("leaderboard-button")));
    engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
    // Press and release are both sent, so a handler on either one would be noticed.
    events->dispatchKeyPressed(engine::EventKeyboard::KeyCode::BACK);
    events->dispatchKeyReleased(engine::EventKeyboard::KeyCode::BACK);
    // Leaves time for a page move or scene change to show up; another test below allows 30 frames
    // for a page move.
    tick(40);
    EXPECT_EQ(currentPage(), MenuScene::PUZZLE_PAGE);
    EXPECT_TRUE(mark->isVisible());
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackSize(), 1u);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), scene.get());
    EXPECT_EQ(platform->getLeaderboards().getShownCount(), 0);
    EXPECT_TRUE(hint());
}

// The first stage cannot open here (no Puzzle board or stage file to open it from): the hint
// closes and the menu under it works.
TEST_F(HelpLayerTest, ReadyOpensTheFirstPuzzleStage) {
    firstVisit();
    ASSERT_TRUE(openMenu());
    tap(centreOf(hint()->getReadyButton()));
    // The mode is already set by the tap itself, before the further frame that the new screen is
    // given.
    EXPECT_EQ(GameParams::getInstance()->getGameType(), GameMode::PUZZLE);
    tick();
    auto* screen = dynamic_cast<GamePlayScene*>(engine::Director::getInstance()->getRunningScene());
    // A wrong scene and a wrong board both end as null here, so one assertion covers the two.
    auto* board = screen ? dynamic_cast<PuzzleGame*>(screen->GetGame()) : nullptr;
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->getStage(), 0);
}

TEST_F(HelpLayerTest, ReadyWhenTheStageCannotOpenLeavesAWorkingMenu) {
    std::string damaged = _folder.file("damaged.bin");
    ASSERT_TRUE(engine::FileUtils::getInstance()->writeStringToFile("\x05\x00", damaged));
    // The setting is static and outlives this test, so it is set again once the tap on Ready is
    // done.
    orbix::Map::setStageFile(damaged);
    firstVisit();
    ASSERT_TRUE(openMenu());
    // Drops earlier sounds, so the check below can only be met by the tap on Ready.
    audio().clearPlayedEffects();
    tap(centreOf(hint()->getReadyButton()));
    orbix::Map::setStageFile("");
    EXPECT_TRUE(audio().wasPlayed(gameui::BUTTON_SOUND));
    EXPECT_EQ(GameParams::getInstance()->getGameType(), GameMode::PUZZLE);
    EXPECT_FALSE(hint());
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), scene.get());
    // With the hint gone, the same tap that reached nothing under it must now turn the page.
    tap(centreOf(node("classic")));
    tick(30);
    EXPECT_EQ(currentPage(), MenuScene::CLASSIC_PAGE);
}

// Fades in while growing to 1.2 (0.3 s), out while growing to 1.4 (0.3 s), back to 0.6 (0.1 s).
TEST_F(HelpLayerTest, TheHighlightPulsesForEver) {
    firstVisit();
    ASSERT_TRUE(openMenu());
    engine::Sprite* highlight = hint()->getHighlight();
    EXPECT_EQ(highlight->getColor(), engine::Color3B::YELLOW);
    struct Moment {
        int frames; // since the one before
        float scale;
        int opacity;
    };
    // The menu's first frame has run 1/60 s of the pulse.
    const Moment moments[] = {{17, 1.2f, 255}, {18, 1.4f, 0}, {6, 0.6f, 0}, {18, 1.2f, 255}};
    for (const Moment& m : moments) {
        tick(m.frames);
        EXPECT_NEAR(highlight->getScaleX(), m.scale, 0.02f);
        // With a linear fade one frame changes the opacity by 255 / 18, about 14, so a slip of a
        // single frame fails.
        EXPECT_NEAR(highlight->getOpacity(), m.opacity, 3);
    }
}

} // namespace
