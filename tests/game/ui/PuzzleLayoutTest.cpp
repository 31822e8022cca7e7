/*
 * Runs the menu's Puzzle page against real files: the progress list that decides which stages are
 * won, the save of a stage in progress and the stage data. A test writes the files it needs, then
 * opens the menu, since the page takes up what they hold as it opens; labels, item looks and taps
 * are checked after that. Tests that open the menu more than once drop the scene and reset the
 * director in between. Stages are counted from 0 in code and from 1 in node names.
 */
#include "support/ui/MenuFixture.hpp"

#include "modes/puzzle/Map.hpp"
#include "modes/puzzle/PuzzleGame.hpp"
#include "modes/puzzle/PuzzleSave.hpp"
#include "profile/GameParams.hpp"
#include "ui/GameUi.hpp"
#include "ui/PuzzleLayout.hpp"

#include "engine/io/FileUtils.hpp"
#include "engine/scene/Label.hpp"
#include "engine/ui/ScrollView.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Look = PuzzleLayout::ItemLook;

class PuzzleLayoutTest : public MenuFixture {
protected:
    // The page is looked up anew at each call, so after a menu has been closed and reopened the
    // helpers below work on the new one.
    PuzzleLayout* page() const { return node<PuzzleLayout>(PuzzleLayout::NODE_NAME); }
    std::string label(const char* name) const { return node<engine::Label>(name)->getString(); }
    std::vector<Look> looks() const {
        std::vector<Look> all;
        for (int stage = 0; stage < page()->getStageTotal(); ++stage) all.push_back(page()->lookOf(stage));
        return all;
    }
    static std::string writable(const std::string& name) {
        return engine::FileUtils::getInstance()->getWritablePath() + name;
    }
    static std::string progressPath() { return writable(GameParams::PUZZLE_SAVED_STAGE_FILE_NAME); }
    static std::string savePath() { return writable(GameParams::PUZZLE_SAVED_CURRENT_FILE_NAME); }
    static void writeText(const std::string& path, const std::string& text) { std::ofstream(path) << text; }
    static std::string readText(const std::string& path) {
        return engine::FileUtils::getInstance()->getStringFromFile(path);
    }
    /// A progress file whose "stages" list holds `entries` (property-list fragments).
    static void writeProgress(const std::vector<std::string>& entries) {
        std::string list;
        for (const std::string& entry : entries) list += entry;
        // The entries go in as given, with no check or escaping, which is what lets a test put a
        // plain string where a dictionary belongs.
        writeText(progressPath(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                                  "<key>stages</key><array>" + list + "</array></dict></plist>\n");
    }
    // The number is not limited to 0 to 3, so tests can also write values no win could give.
    static std::string starEntry(int stars) {
        return "<dict><key>star</key><integer>" + std::to_string(stars) + "</integer></dict>";
    }
    // The list has no stage numbers: an entry's position is its stage, so the result covers stages
    // 0 to count − 1.
    static std::vector<std::string> wonStages(int count, int stars) {
        return std::vector<std::string>(static_cast<size_t>(count), starEntry(stars));
    }
    /// The centre of the item of `stage` on the screen.
    engine::Vec2 itemCentre(int stage) const { return centreOf(page()->getItem(stage)); }
    /// True when the centre of `stage`'s item lies inside the grid's window.
    bool inView(int stage) const {
        engine::ui::ScrollView* grid = page()->getGrid();
        // The clip check and the hit test must both accept the centre; an item scrolled out of the
        // window still has a position but fails here.
        return grid->isClippedIn(itemCentre(stage)) && grid->hitTest(itemCentre(stage));
    }
    // The game type stands in for "a stage was opened", so it must not already be PUZZLE when a
    // test begins to look.
    static bool openedPuzzle() { return GameParams::getInstance()->getGameType() == GameMode::PUZZLE; }
};

} // namespace

TEST_F(PuzzleLayoutTest, AFreshInstallShowsTheFirstStageReadyAndWritesAnEmptyProgress) {
    ASSERT_TRUE(openMenu());
    int total = orbix::Map::stageCount();
    ASSERT_GT(total, 4);
    EXPECT_EQ(page()->getStageTotal(), total);
    // Everything is expected locked except stage 0, the frontier when nothing has been won.
    std::vector<Look> expected(static_cast<size_t>(total), Look::LOCKED);
    expected[0] = Look::READY;
    EXPECT_EQ(looks(), expected);
    EXPECT_EQ(label("stage-label"), "0/" + std::to_string(total));
    EXPECT_EQ(label("star-label"), "0");
    // Names count from 1, so the item at index 9 is "stage-10".
    EXPECT_EQ(page()->getItem(9)->getName(), "stage-10");
    // Opening the page has written the file, with a "stages" list that exists but is empty.
    EXPECT_EQ(engine::FileUtils::getInstance()->getValueMapFromFile(progressPath()).at("stages").asValueVector().size(),
              0u);
    // The grid starts at the top.
    EXPECT_TRUE(inView(0));
}

TEST_F(PuzzleLayoutTest, TheFrontierRowGlidesIntoViewAndItsStageOpensOnATap) {
    std::vector<std::string> entries = wonStages(57, 3);
    // One weaker win among the 57 makes the star total 56 × 3 + 1 = 169, so a sum that assumed
    // three stars a stage would fail.
    entries[10] = starEntry(1);
    writeProgress(entries);
    ASSERT_TRUE(openMenu());
    EXPECT_EQ(page()->getWonCount(), 57);
    EXPECT_EQ(page()->lookOf(56), Look::WON);
    EXPECT_EQ(page()->lookOf(57), Look::READY);
    EXPECT_EQ(page()->lookOf(58), Look::LOCKED);
    EXPECT_EQ(label("stage-label"), "57/" + std::to_string(page()->getStageTotal()));
    EXPECT_EQ(label("star-label"), std::to_string(56 * 3 + 1));

    tick(40); // the 0.6 s glide
    ASSERT_TRUE(inView(57));
    EXPECT_FALSE(inView(0));
    // The sounds are cleared so that the silence after tapping the locked item can be told from
    // the button sound of the tap after it.
    audio().clearPlayedEffects();
    tap(itemCentre(58)); // locked
    EXPECT_FALSE(openedPuzzle());
    EXPECT_FALSE(audio().wasPlayed(gameui::BUTTON_SOUND));
    tap(itemCentre(57));
    EXPECT_TRUE(openedPuzzle());
    EXPECT_TRUE(audio().wasPlayed(gameui::BUTTON_SOUND));
}

TEST_F(PuzzleLayoutTest, WhatTheProgressFileHoldsIsShownWithinTheStages) {
    ASSERT_TRUE(openMenu());
    int total = page()->getStageTotal();
    // The first opening served only to learn the stage total. The scene is let go and the director
    // reset so that the next menu reads the file written by its case.
    scene = nullptr;
    engine::Director::getInstance()->reset();

    struct Case {
        const char* what;
        std::vector<std::string> entries;
        int won;
        int stars;
    };
    // A list of total + 30 entries counts for no more than the stages there are, so its stars stop
    // at 2 × total. In the damaged list all five entries still count as won, while their stars
    // become 2, 0, 0, 3 and 0: the 9 is cut to 3 and the −4 raised to 0, which makes 5.
    const std::vector<Case> cases = {
        {"longer than the stage total", wonStages(total + 30, 2), total, 2 * total},
        {"damaged entries keep their places",
         {starEntry(2), "<string>x</string>", "<dict><key>star</key><string>3</string></dict>", starEntry(9),
          starEntry(-4)},
         5,
         2 + 0 + 0 + 3 + 0},
    };
    for (const Case& c : cases) {
        writeProgress(c.entries);
        ASSERT_TRUE(openMenu()) << c.what;
        EXPECT_EQ(page()->getWonCount(), c.won) << c.what;
        EXPECT_EQ(page()->getTotalStars(), c.stars) << c.what;
        EXPECT_EQ(label("stage-label"), std::to_string(c.won) + "/" + std::to_string(total)) << c.what;
        EXPECT_EQ(label("star-label"), std::to_string(c.stars)) << c.what;
        // With every stage won there is no next stage to be ready, and the index would lie past
        // the last item.
        if (c.won < total) {
            EXPECT_EQ(page()->lookOf(c.won), Look::READY) << c.what;
        }
        scene = nullptr;
        engine::Director::getInstance()->reset();
    }
}

TEST_F(PuzzleLayoutTest, AnUnreadableProgressFileIsLeftAsItWas) {
    const std::string damaged = "<?xml version=\"1.0\"?><plist><dict><key>stages</key><arr";
    writeText(progressPath(), damaged);
    ASSERT_TRUE(openMenu());
    EXPECT_EQ(page()->getWonCount(), 0);
    EXPECT_EQ(page()->lookOf(0), Look::READY);
    // The page falls back to no wins but must not write its empty list over a file it could not
    // read, or the player's data would be lost for good.
    EXPECT_EQ(readText(progressPath()), damaged);
}

TEST_F(PuzzleLayoutTest, ADragOverTheGridOpensNothing) {
    writeProgress(wonStages(3, 3));
    ASSERT_TRUE(openMenu());
    tick(40);
    engine::Vec2 start = itemCentre(1);
    // The swipe starts on a won stage, which a plain tap would open, so it is the movement alone
    // that keeps it shut.
    swipe(start, start + engine::Vec2(0.0f, 200.0f));
    EXPECT_FALSE(openedPuzzle());
}

TEST_F(PuzzleLayoutTest, OpeningAStageForgetsTheSavedGameOfAnotherStageOnly) {
    struct Case {
        const char* what;
        int savedStage;
        int tapped;
        bool kept;
    };
    const Case cases[] = {
        {"the stage in progress resumes", 2, 2, true},
        {"another stage empties the save", 2, 0, false},
    };
    // Three wins open stages 0 to 3, so both tapped stages can be played and only the save tells
    // the cases apart.
    writeProgress(wonStages(3, 2));
    for (const Case& c : cases) {
        // A whole save of the stage: what the board takes up when that stage opens.
        PuzzleSave saved;
        saved.level = c.savedStage;
        saved.startBallX = 640.0f;
        saved.rowLoaded = 8;
        saved.score = 70;
        saved.ball = 50;
        // Each of the three lists needs an entry for every cell; the entries themselves may be
        // empty.
        saved.squares = saved.triangles = saved.bricks = std::vector<engine::ValueMap>(PuzzleSave::CELLS);
        ASSERT_TRUE(saved.writeFile());
        ASSERT_TRUE(openMenu()) << c.what;
        tick(40);
        tap(itemCentre(c.tapped));
        EXPECT_TRUE(openedPuzzle()) << c.what;
        engine::ValueMap after = engine::FileUtils::getInstance()->getValueMapFromFile(savePath());
        // Resumed, the save stays as it was; forgotten, the board opened writes its own fresh start.
        EXPECT_EQ(engine::valueInt(after, "level"), c.tapped) << c.what;
        // With stage 2 saved, tapping stage 2 leaves level 2 and score 70 in the file, while
        // tapping stage 0 leaves level 0 and score 0.
        EXPECT_EQ(engine::valueInt(after, "score"), c.kept ? 70 : 0) << c.what;
        scene = nullptr;
        engine::Director::getInstance()->reset();
        // Left at PUZZLE, the game type would let the next case pass its check without a stage
        // having opened.
        GameParams::getInstance()->setGameType(std::nullopt);
    }
}

TEST_F(PuzzleLayoutTest, ADamagedStageFileGivesAnEmptyGridNotAHugeOne) {
    // A resource root like the built one whose stage file is cut short inside its offset table.
    TempFolder root;
    for (const auto& entry : std::filesystem::directory_iterator(ORBOLO_TEST_ASSETS)) {
        // The real stage file must not be linked: the write below would follow the link and change
        // the asset itself.
        if (entry.path().filename() == orbix::Map::FILE_NAME) continue;
        std::filesystem::create_symlink(entry.path(), root.file(entry.path().filename().string()));
    }
    // The length is passed because the text holds zero bytes; built from the pointer alone, the
    // string would end at the first of them.
    writeText(root.file(orbix::Map::FILE_NAME), std::string("\xff\xff\xff\x7f\x08\x00\x00\x00", 8));
    // The root is switched before the menu opens, so the page finds the cut file when it asks for
    // the stages.
    engine::FileUtils::getInstance()->setResourceRoot(root.path());
    ASSERT_TRUE(openMenu());
    EXPECT_EQ(page()->getStageTotal(), 0);
    EXPECT_EQ(label("stage-label"), "0/0");
    EXPECT_EQ(page()->getItem(0), nullptr);
}

TEST_F(PuzzleLayoutTest, TwoTapsOnAStageInOneFrameOpenOneScreen) {
    writeProgress(wonStages(2, 3));
    ASSERT_TRUE(openMenu());
    tick(40);
    auto* events = engine::Director::getInstance()->getEventDispatcher();
    // The touches are dispatched directly with no tick between them, so the second one arrives
    // while the menu is still the running scene.
    for (int stage : {2, 1}) { // the frontier, then a won stage, before the screen changes
        events->dispatchTouchBegan(0, itemCentre(stage));
        events->dispatchTouchEnded(0, itemCentre(stage));
    }
    tick(2);
    std::vector<std::string> lines = analytics();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "screen\tPuzzle Scene"), 1);
    auto* opened = dynamic_cast<PuzzleGame*>(BaseGame::current());
    ASSERT_NE(opened, nullptr);
    // The first tap wins: stage 2 opens, and the tap on stage 1 is ignored although that stage
    // could be played.
    EXPECT_EQ(opened->getStage(), 2);
}
