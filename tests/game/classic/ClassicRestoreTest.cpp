#include "support/classic/ClassicFixture.hpp"

#include <filesystem>

namespace {

using ClassicRestoreTest = ClassicFixture;

/// What a file of the restore order holds.
enum class FileKind { NONE, EMPTY, GARBAGE, MISSING_KEY, COMPLETE };

void writeKind(FileKind kind, const char* name, const ClassicSave& save, const char* missingKey = "ball") {
    auto* files = engine::FileUtils::getInstance();
    std::string path = ClassicSave::pathOf(name);
    switch (kind) {
    case FileKind::NONE: files->removeFile(path); break;
    case FileKind::EMPTY: ClassicSave::erase(name); break;
    case FileKind::GARBAGE: files->writeStringToFile("<?xml version=\"1.0\"?><plist><dict><key>level", path); break;
    case FileKind::MISSING_KEY: {
        engine::ValueMap map = save.toValueMap();
        map.erase(missingKey);
        files->writeValueMapToFile(map, path);
        break;
    }
    case FileKind::COMPLETE: save.writeFile(name); break;
    }
}

struct RestoreOrderCase {
    const char* what;
    FileKind current;
    FileKind checkpoint;
    int level;  ///< the level the board restores: 7 current, 12 checkpoint, 1 a new game

    friend void PrintTo(const RestoreOrderCase& c, std::ostream* os) { *os << c.what; }
};

class RestoreOrderTest : public ClassicFixture, public ::testing::WithParamInterface<RestoreOrderCase> {};

// The current save wins; a current save that is missing, empty, cannot be parsed or lacks a key
// counts as absent and the checkpoint is tried, then a new game starts.
TEST_P(RestoreOrderTest, TriesTheCurrentSaveThenTheCheckpointThenANewGame) {
    const RestoreOrderCase& param = GetParam();
    writeKind(param.current, CURRENT, makeSave(7, 4, {{{5, 1}, 7}}));
    writeKind(param.checkpoint, CHECKPOINT, makeSave(12, 6, {{{4, 2}, 12}}));
    ASSERT_TRUE(createBoard());
    EXPECT_EQ(GameParams::getInstance()->getCurrentLevel(), param.level);
    if (param.level == 7) {
        EXPECT_EQ(board->getBaseBallCount(), 4);
        EXPECT_EQ(board->getSquare(5, 1)->GetValue(), 7);
    } else if (param.level == 12) {
        EXPECT_EQ(board->getBaseBallCount(), 6);
        EXPECT_EQ(board->getSquare(4, 2)->GetValue(), 12);
    } else {
        EXPECT_EQ(board->getBaseBallCount(), 1);
        EXPECT_EQ(board->getBallItemLayer()->getChildrenCount(), 0u);
    }
    ASSERT_TRUE(settle());
    EXPECT_EQ(board->getState(), AIMING);
}

INSTANTIATE_TEST_SUITE_P(
    Files, RestoreOrderTest,
    ::testing::Values(RestoreOrderCase{"current", FileKind::COMPLETE, FileKind::COMPLETE, 7},
                      RestoreOrderCase{"current_missing", FileKind::NONE, FileKind::COMPLETE, 12},
                      RestoreOrderCase{"current_empty", FileKind::EMPTY, FileKind::COMPLETE, 12},
                      RestoreOrderCase{"current_unreadable", FileKind::GARBAGE, FileKind::COMPLETE, 12},
                      RestoreOrderCase{"current_missing_a_key", FileKind::MISSING_KEY, FileKind::COMPLETE, 12},
                      RestoreOrderCase{"both_unusable", FileKind::MISSING_KEY, FileKind::GARBAGE, 1},
                      RestoreOrderCase{"none", FileKind::NONE, FileKind::NONE, 1}),
    [](const auto& info) { return std::string(info.param.what); });

class MissingKeyRestoreTest : public ClassicFixture, public ::testing::WithParamInterface<const char*> {};

// A current save that lacks any one required key leaves the board untouched by it: the
// checkpoint is restored as if the current save were not there.
TEST_P(MissingKeyRestoreTest, ACurrentSaveMissingAKeyIsTreatedAsAbsent) {
    ClassicSave current = makeSave(30, 25, {{{3, 3}, 30}, {{6, 6}, 60}});
    current.startBallX = 200.0f;
    current.doubleTime = 9.0f;
    current.coinItems = {{2, 2}};
    current.ballItems = {{1, 1}};
    writeKind(FileKind::MISSING_KEY, CURRENT, current, GetParam());
    makeSave(12, 6, {{{4, 2}, 12}}).writeFile(CHECKPOINT);
    ASSERT_TRUE(createBoard());
    EXPECT_EQ(GameParams::getInstance()->getCurrentLevel(), 12);
    EXPECT_EQ(board->getBaseBallCount(), 6);
    EXPECT_FLOAT_EQ(board->GetStartBall()->getPositionX(), 640.0f);
    EXPECT_FALSE(board->getRing()->isDouble());
    EXPECT_EQ(board->getSquare(3, 3)->GetValue(), 0);
    EXPECT_EQ(board->getSquare(4, 2)->GetValue(), 12);
    EXPECT_TRUE(pickupCells(board->getCoinLayer()).empty());
    EXPECT_TRUE(pickupCells(board->getBallItemLayer()).empty());
}

INSTANTIATE_TEST_SUITE_P(Keys, MissingKeyRestoreTest,
                         ::testing::Values("startBallX", "level", "ball", "double", "trajectory", "square", "ballItem",
                                           "coinItem"));

TEST_F(ClassicRestoreTest, ACheckpointWithTheBonusRaisesLevelBlocksAndBalls) {
    ClassicSave checkpoint = makeSave(10, 9, {{{5, 2}, 10}, {{4, 1}, 20}, {{3, 3}, 7}, {{6, 0}, 50}});
    checkpoint.writeFile(CHECKPOINT);
    ASSERT_TRUE(createBoard(20));
    EXPECT_EQ(GameParams::getInstance()->getCurrentLevel(), 30);
    EXPECT_EQ(board->getBaseBallCount(), 29);
    EXPECT_EQ(board->getVolleySize(), 29);
    EXPECT_EQ(board->GetBallCountLabel()->getString(), "29");
    EXPECT_EQ(board->getSquare(5, 2)->GetValue(), 30);
    EXPECT_EQ(board->getSquare(3, 3)->GetValue(), 27);
    // Worth more than the saved level: drawn at twice (or five times) the level, raised twice.
    EXPECT_EQ(board->getSquare(4, 1)->GetValue(), 60);
    EXPECT_EQ(board->getSquare(6, 0)->GetValue(), 90);
    EXPECT_EQ(board->getSquare(0, 0)->GetValue(), 0);
    EXPECT_EQ(board->getBestLevel(), 30);
    ASSERT_TRUE(settle());
    EXPECT_EQ(board->getState(), AIMING);
    // The next advance writes the raised game as the current save.
    ASSERT_TRUE(playTurn(170.0f));
    std::optional<ClassicSave> current = ClassicSave::readFile(CURRENT);
    ASSERT_TRUE(current);
    EXPECT_EQ(current->level, 31);
    EXPECT_GE(current->ball, 29);
}

// A game started above the checkpoint keeps its bonus through an undo or a quit in its first turn.
TEST_F(ClassicRestoreTest, TheRaisedCheckpointIsTheSaveOfTheFirstTurn) {
    makeSave(37, 9, {{{5, 2}, 37}, {{4, 1}, 74}}).writeFile(CHECKPOINT);
    ASSERT_TRUE(createBoard(20));
    EXPECT_EQ(GameParams::getInstance()->getCurrentLevel(), 57);
    EXPECT_EQ(board->getBaseBallCount(), 29);
    ASSERT_TRUE(settle());
    shoot(90.0f);
    tick(30);
    ASSERT_EQ(board->getState(), SHOOTING);

    // The undo (or the next start): a new Classic board of bonus 0.
    ASSERT_TRUE(createBoard(0));
    EXPECT_EQ(GameParams::getInstance()->getCurrentLevel(), 57);
    EXPECT_EQ(board->getBaseBallCount(), 29);
    EXPECT_EQ(board->getSquare(5, 2)->GetValue(), 57);
    EXPECT_EQ(board->getSquare(4, 1)->GetValue(), 114);
    // The checkpoint itself stays as it was.
    std::optional<ClassicSave> checkpoint = ClassicSave::readFile(CHECKPOINT);
    ASSERT_TRUE(checkpoint);
    EXPECT_EQ(checkpoint->level, 37);
    EXPECT_EQ(checkpoint->ball, 9);
}

TEST_F(ClassicRestoreTest, ARestoreBringsBackPickupsIconsRingsAndTheLauncher) {
    ClassicSave save = makeSave(40, 12, {{{5, 2}, 40}, {{4, 4}, 80}, {{6, 6}, 40}});
    save.startBallX = 3.0f;
    save.doubleTime = 7.5f;
    save.trajectoryTime = 20.0f;
    save.ballItems = {{6, 1}, {3, 5}};
    save.coinItems = {{5, 0}};
    save.doubleItem = ClassicSave::Cell{5, 2};
    save.trajectoryItem = ClassicSave::Cell{4, 4};
    save.writeFile(CURRENT);
    ASSERT_TRUE(createBoard());
    EXPECT_EQ(board->getState(), STOPPED);
    // The launcher stays inside the left wall for the ball's radius.
    EXPECT_FLOAT_EQ(board->GetStartBall()->getPositionX(), 29.0f);
    EXPECT_FLOAT_EQ(board->getRing()->getPositionX(), 29.0f);
    EXPECT_EQ(pickupCells(board->getBallItemLayer()), save.ballItems);
    EXPECT_EQ(pickupCells(board->getCoinLayer()), save.coinItems);
    EXPECT_EQ(cellHolding(board->getDoubleIcon()), save.doubleItem);
    EXPECT_EQ(cellHolding(board->getTrajectoryIcon()), save.trajectoryItem);
    EXPECT_TRUE(board->getRing()->isDouble());
    EXPECT_FLOAT_EQ(board->getRing()->GetDoubleTime(), 7.5f);
    EXPECT_TRUE(board->getRing()->isTranjectory());
    EXPECT_TRUE(board->GetGuide()->isTrajectory());
    EXPECT_EQ(board->getVolleySize(), 24);
    // The rows slide in and the board waits for an aim.
    EXPECT_GT(board->GetBlocksLayer()->getPositionY(), 0.0f);
    tick(31);
    EXPECT_EQ(board->getState(), AIMING);
    EXPECT_FLOAT_EQ(board->GetBlocksLayer()->getPositionY(), 0.0f);

    // Saving the restored board writes the same save back: the launcher as clamped, the ring
    // times as they ran down while aiming.
    EXPECT_LT(board->getRing()->GetDoubleTime(), 7.5f);
    board->saveGame(CURRENT);
    std::optional<ClassicSave> again = ClassicSave::readFile(CURRENT);
    ASSERT_TRUE(again);
    save.startBallX = 29.0f;
    save.doubleTime = board->getRing()->GetDoubleTime();
    save.trajectoryTime = board->getRing()->GetTranjectoryTime();
    EXPECT_EQ(again->toValueMap(), save.toValueMap());
}

// Undo reopens the Classic screen, which restores the save of the start of the turn: a coin
// collected during the undone volley stays in the wallet and its pickup stays gone, while the
// other coins come back.
TEST_F(ClassicRestoreTest, UndoAfterCollectingACoinKeepsThatCoinAndRestoresTheOthers) {
    ClassicSave start = makeSave(8, 2, {{{6, 0}, 40}});
    start.coinItems = {{4, 3}, {6, 1}, {5, 5}};
    start.writeFile(CURRENT);
    ASSERT_TRUE(createBoard());
    ASSERT_TRUE(settle());
    int64_t coins = GameParams::getInstance()->getTotalCoin();
    shoot(90.0f);
    ASSERT_TRUE(runUntil([this] { return pickupCells(board->getCoinLayer()).size() == 2; }));
    ASSERT_EQ(board->getState(), SHOOTING);
    EXPECT_EQ(GameParams::getInstance()->getTotalCoin(), coins + 1);

    // The undo: a new Classic board of bonus 0 in place of this one.
    ASSERT_TRUE(createBoard(0));
    EXPECT_EQ(GameParams::getInstance()->getTotalCoin(), coins + 1);
    EXPECT_EQ(GameParams::getInstance()->getCurrentLevel(), 8);
    EXPECT_EQ(board->getBaseBallCount(), 2);
    EXPECT_EQ(pickupCells(board->getCoinLayer()), (std::vector<ClassicSave::Cell>{{6, 1}, {5, 5}}));
    EXPECT_EQ(board->getSquare(6, 0)->GetValue(), 40);
}

TEST_F(ClassicRestoreTest, ACheckpointNeverBringsBackTheClearBonusCoins) {
    makeSave(5, 3, {{{4, 3}, 1}}).writeFile(CURRENT);
    ASSERT_TRUE(createBoard());
    ASSERT_TRUE(settle());
    shoot(90.0f);
    ASSERT_TRUE(runUntil([this] { return board->getState() == ADVANCING; }));
    ASSERT_GT(pickupCells(board->getCoinLayer()).size(), 40u);
    std::optional<ClassicSave> checkpoint = ClassicSave::readFile(CHECKPOINT);
    ASSERT_TRUE(checkpoint);
    EXPECT_TRUE(checkpoint->coinItems.empty());
    EXPECT_EQ(checkpoint->level, 6);

    // Lost later: the current save is erased and the next board starts from the checkpoint.
    board->gameOver();
    EXPECT_TRUE(readFile(CURRENT).empty());
    ASSERT_TRUE(createBoard());
    EXPECT_EQ(GameParams::getInstance()->getCurrentLevel(), 6);
    EXPECT_TRUE(pickupCells(board->getCoinLayer()).empty());
    EXPECT_EQ(pickupCells(board->getBallItemLayer()), checkpoint->ballItems);
}

/// The names of the damaged copies of `name` kept in the writable folder.
std::vector<std::string> keptCopies(const std::string& name) {
    std::vector<std::string> copies;
    for (const auto& entry : std::filesystem::directory_iterator(ClassicSave::pathOf(""))) {
        std::string file = entry.path().filename().string();
        if (file.rfind(name + ".bad-", 0) == 0) copies.push_back(file);
    }
    return copies;
}

// A save that cannot be parsed is moved aside before the board's next save could overwrite it;
// one that parses but is incomplete just counts as absent and stays where it is.
TEST_F(ClassicRestoreTest, AnUnparseableSaveIsKeptAsideAndNeverOverwritten) {
    const std::string garbage = "<?xml version=\"1.0\"?><plist><dict><key>level";
    for (const char* name : {CURRENT, CHECKPOINT}) {
        engine::FileUtils::getInstance()->writeStringToFile(garbage, ClassicSave::pathOf(name));
    }
    ASSERT_TRUE(createBoard());
    EXPECT_EQ(GameParams::getInstance()->getCurrentLevel(), 1);
    ASSERT_TRUE(settle());
    shoot(80.0f);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(ClassicSave::readFile(CURRENT));
    for (const char* name : {CURRENT, CHECKPOINT}) {
        std::vector<std::string> copies = keptCopies(name);
        ASSERT_EQ(copies.size(), 1u) << name;
        EXPECT_EQ(engine::FileUtils::getInstance()->getStringFromFile(ClassicSave::pathOf(copies[0])), garbage);
    }

    writeKind(FileKind::MISSING_KEY, CURRENT, makeSave(7, 4));
    EXPECT_FALSE(ClassicSave::readFile(CURRENT));
    EXPECT_EQ(keptCopies(CURRENT).size(), 1u);
    EXPECT_FALSE(readFile(CURRENT).empty());
}

TEST_F(ClassicRestoreTest, TheCoinListIsOnlyRewrittenInACompleteCurrentSave) {
    ASSERT_TRUE(createBoard());
    ClassicSave::erase(CURRENT);
    board->saveCoins();
    EXPECT_TRUE(readFile(CURRENT).empty());
}

} // namespace
