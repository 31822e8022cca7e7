// The Puzzle progress file: reading it, recording wins, damaged entries, and files it cannot read.
#include "modes/puzzle/PuzzleProgress.hpp"

#include "support/TempFolder.hpp"

#include "engine/io/FileUtils.hpp"
#include "engine/io/PropertyList.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

// Runs the stored star list through a real file in a temporary folder. A test puts raw bytes or a
// value map at path(), lets read() take it in and recordWin() or createIfMissing() act on it, then
// compares both the returned result and what is on disk. Most steps call read() anew, so each
// starts from the file and not from an object kept in memory. The FileUtils instance is shared by
// the tests, which is why its folder is set before each one and its write hook cleared after.
class PuzzleProgressTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(files()->setWritablePath(_folder.path())); }
    // The hook sits in the shared instance and would outlive the test that set it, making writes
    // in later tests fail. TearDown clears it even when an assertion ends that test early.
    void TearDown() override { files()->setWriteHook({}); }

    static engine::FileUtils* files() { return engine::FileUtils::getInstance(); }
    std::string path() const { return _folder.file(GameParams::PUZZLE_SAVED_STAGE_FILE_NAME); }
    std::string keptPath() const { return path() + PuzzleProgress::KEPT_SUFFIX; }

    // The temporary stream closes at the end of the statement, so the bytes are on disk before
    // anything reads them. Binary mode keeps them unchanged for the later byte comparisons.
    void writeBytes(const std::string& bytes) const { std::ofstream(path(), std::ios::binary) << bytes; }
    void writeMap(const ValueMap& map) const { ASSERT_TRUE(files()->writeValueMapToFile(map, path())); }
    // A progress file of these "stages" entries.
    void writeStages(const ValueVector& stages) const { writeMap({{"stages", stages}}); }
    std::string fileBytes(const std::string& file) const { return files()->getStringFromFile(file); }
    // The stars of the file as written, entry by entry ("star" must be an integer).
    std::vector<int> storedStars() const {
        std::vector<int> stars;
        const ValueMap stored = files()->getValueMapFromFile(path());
        for (const Value& entry : stored.at("stages").asValueVector()) {
            // The type is checked apart from the number: a star stored as text or as a real fails
            // here whatever asInt() makes of it.
            EXPECT_EQ(entry.asValueMap().at("star").getType(), Value::Type::INTEGER);
            stars.push_back(entry.asValueMap().at("star").asInt());
        }
        return stars;
    }

    static ValueVector starEntries(std::initializer_list<int> stars) {
        ValueVector entries;
        // An entry's place in the list is its stage, so {3, 1} means three stars on stage 0 and
        // one on stage 1.
        for (int star : stars) entries.emplace_back(ValueMap{{"star", star}});
        return entries;
    }

    TempFolder _folder;
};

TEST_F(PuzzleProgressTest, AFreshInstallHasWonNothing) {
    PuzzleProgress progress = PuzzleProgress::read();
    EXPECT_EQ(progress.wonCount(), 0);
    EXPECT_EQ(progress.totalStars(), 0);
    // A missing file is an ordinary start and not an unreadable one, and reading must not create
    // it.
    EXPECT_FALSE(progress.isUnreadable());
    EXPECT_FALSE(std::filesystem::exists(path()));
    EXPECT_EQ(progress.path(), path());
}

TEST_F(PuzzleProgressTest, AFirstAnEqualAndABetterWin) {
    PuzzleProgress::Win first = PuzzleProgress::read().recordWin(0, 2);
    EXPECT_TRUE(first.rewarded);
    EXPECT_TRUE(first.saved);
    EXPECT_EQ(first.totalStars, 2);
    EXPECT_EQ(storedStars(), std::vector<int>{2});

    const std::string before = fileBytes(path());
    // An equal win and a lower one both leave the stored 2 alone: no reward, the same total, and
    // not a byte of the file changed.
    for (int stars : {2, 1}) {
        PuzzleProgress::Win same = PuzzleProgress::read().recordWin(0, stars);
        EXPECT_FALSE(same.rewarded) << stars;
        EXPECT_EQ(same.totalStars, 2);
        EXPECT_EQ(fileBytes(path()), before);
    }

    // The better result replaces the entry and is not added to it, so the total goes from 2 to 3.
    // Stage 1 then equals the won count of 1 and is appended, giving 3 + 1 = 4.
    PuzzleProgress::Win better = PuzzleProgress::read().recordWin(0, 3);
    EXPECT_TRUE(better.rewarded);
    EXPECT_EQ(better.totalStars, 3);
    PuzzleProgress::Win next = PuzzleProgress::read().recordWin(1, 1);
    EXPECT_TRUE(next.rewarded);
    EXPECT_EQ(next.totalStars, 4);
    EXPECT_EQ(storedStars(), (std::vector<int>{3, 1}));
    PuzzleProgress again = PuzzleProgress::read();
    EXPECT_EQ(again.stars(), (std::vector<int>{3, 1}));
    EXPECT_EQ(again.wonCount(), 2);
}

TEST_F(PuzzleProgressTest, AStageBeyondTheWonCountStoresNothing) {
    // Nothing on disk: a win of stage 2 neither creates the file nor counts.
    for (int stage : {2, -1}) {
        PuzzleProgress::Win win = PuzzleProgress::read().recordWin(stage, 3);
        EXPECT_FALSE(win.rewarded) << stage;
        EXPECT_EQ(win.totalStars, 0);
    }
    EXPECT_FALSE(std::filesystem::exists(path()));

    writeStages(starEntries({1, 2}));
    const std::string before = fileBytes(path());
    // Two entries make stage 2 the next one that can be won. Storing stage 3 would leave a gap in
    // a list whose positions are stages, so the total stays 1 + 2 = 3.
    PuzzleProgress::Win skipped = PuzzleProgress::read().recordWin(3, 3);
    EXPECT_FALSE(skipped.rewarded);
    EXPECT_EQ(skipped.totalStars, 3);
    EXPECT_EQ(fileBytes(path()), before);
    // The frontier stage itself is a first win.
    EXPECT_TRUE(PuzzleProgress::read().recordWin(2, 3).rewarded);
    EXPECT_EQ(storedStars(), (std::vector<int>{1, 2, 3}));
}

TEST_F(PuzzleProgressTest, DamagedEntriesReadClampedOrZeroInTheirPlace) {
    // Only an integer under "star" counts: 9 is clamped to 3 and -5 to 0, while text, a real, a
    // boolean, a wrong key and entries that are no dictionary read as 0. Each keeps its place,
    // since dropping one would move the last 2 away from stage 8.
    writeStages({Value(ValueMap{{"star", 9}}), Value(ValueMap{{"star", -5}}), Value(ValueMap{{"star", "2"}}),
                 Value(ValueMap{{"star", 2.0}}), Value(ValueMap{{"star", true}}), Value(ValueMap{{"stars", 3}}),
                 Value(7), Value(ValueVector{Value(3)}), Value(ValueMap{{"star", 2}})});
    PuzzleProgress progress = PuzzleProgress::read();
    EXPECT_FALSE(progress.isUnreadable());
    EXPECT_EQ(progress.stars(), (std::vector<int>{3, 0, 0, 0, 0, 0, 0, 0, 2}));
    EXPECT_EQ(progress.totalStars(), 5);
    // A clamped 9 pays nothing for 3 stars; a damaged entry read as 0 is raised by any win.
    EXPECT_FALSE(PuzzleProgress::read().recordWin(0, 3).rewarded);
    PuzzleProgress::Win raised = PuzzleProgress::read().recordWin(1, 1);
    EXPECT_TRUE(raised.rewarded);
    EXPECT_EQ(raised.totalStars, 6);
    // Writing one win stores the whole list as it was read, so the 9 is now a 3 on disk and the
    // damaged entries are integer zeros.
    EXPECT_EQ(storedStars(), (std::vector<int>{3, 1, 0, 0, 0, 0, 0, 0, 2}));
}

TEST_F(PuzzleProgressTest, AFileWithoutAStagesListHoldsNoWin) {
    // A readable dictionary lacking "stages" counts as no wins, so the next win is written without
    // a copy being kept aside.
    writeMap({{"other", 3}});
    PuzzleProgress progress = PuzzleProgress::read();
    EXPECT_FALSE(progress.isUnreadable());
    EXPECT_EQ(progress.wonCount(), 0);
    EXPECT_TRUE(progress.recordWin(0, 1).rewarded);
    EXPECT_FALSE(std::filesystem::exists(keptPath()));
    EXPECT_EQ(storedStars(), std::vector<int>{1});
}

struct UnreadableCase {
    const char* what;
    std::string bytes;
};

// googletest prints a parameter through this operator; without it a failure would show the raw
// bytes of the struct.
std::ostream& operator<<(std::ostream& out, const UnreadableCase& c) { return out << c.what; }

class UnreadableProgressTest : public PuzzleProgressTest, public ::testing::WithParamInterface<UnreadableCase> {};

// The order matters: the calls that must not touch the file come first, because the stored win at
// the end replaces it. Only that win moves the old content to keptPath().
TEST_P(UnreadableProgressTest, IsKeptAsideBeforeAWinIsWritten) {
    writeBytes(GetParam().bytes);
    PuzzleProgress progress = PuzzleProgress::read();
    EXPECT_TRUE(progress.isUnreadable());
    EXPECT_EQ(progress.wonCount(), 0);
    // A first visit leaves it as it is.
    EXPECT_FALSE(progress.createIfMissing());
    EXPECT_EQ(fileBytes(path()), GetParam().bytes);
    // A win that stores nothing leaves it as it is too.
    EXPECT_FALSE(PuzzleProgress::read().recordWin(4, 3).rewarded);
    EXPECT_EQ(fileBytes(path()), GetParam().bytes);
    EXPECT_FALSE(std::filesystem::exists(keptPath()));

    PuzzleProgress::Win win = PuzzleProgress::read().recordWin(0, 2);
    EXPECT_TRUE(win.rewarded);
    EXPECT_TRUE(win.saved);
    EXPECT_EQ(fileBytes(keptPath()), GetParam().bytes);
    EXPECT_EQ(storedStars(), std::vector<int>{2});
}

// The first three cases do not parse as a property list. The last two do, but have the wrong
// shape: a list at the root, and "stages" holding a number, which is unreadable where a missing
// "stages" is not.
INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableProgressTest,
    ::testing::Values(UnreadableCase{"an empty file", ""}, UnreadableCase{"no property list", "stars: 3, 3, 2"},
                      UnreadableCase{"a cut list", engine::PropertyList::toXml(Value(ValueMap{{"stages", Value(ValueVector{})}})).substr(0, 60)},
                      UnreadableCase{"a list at the root", engine::PropertyList::toXml(Value(ValueVector{Value(ValueMap{{"star", 3}})}))},
                      UnreadableCase{"stages that are no list", engine::PropertyList::toXml(Value(ValueMap{{"stages", 3}}))}));

TEST_F(PuzzleProgressTest, AFolderInThePlaceOfTheFileIsKeptToo) {
    // A folder has no bytes to copy, so the folder itself must end up under the kept name, which
    // frees the path for the new file.
    std::filesystem::create_directory(path());
    PuzzleProgress progress = PuzzleProgress::read();
    EXPECT_TRUE(progress.isUnreadable());
    EXPECT_TRUE(progress.recordWin(0, 3).saved);
    EXPECT_TRUE(std::filesystem::is_directory(keptPath()));
    EXPECT_EQ(storedStars(), std::vector<int>{3});
}

TEST_F(PuzzleProgressTest, AnEmptyListIsWrittenOnlyWhereNoFileIs) {
    EXPECT_TRUE(PuzzleProgress::read().createIfMissing());
    EXPECT_EQ(files()->getValueMapFromFile(path()), (ValueMap{{"stages", ValueVector{}}}));
    writeStages(starEntries({3, 2}));
    EXPECT_FALSE(PuzzleProgress::read().createIfMissing());
    EXPECT_EQ(storedStars(), (std::vector<int>{3, 2}));
}

TEST_F(PuzzleProgressTest, AWinThatCannotBeWrittenSaysSoAndKeepsTheOldFile) {
    writeStages(starEntries({1}));
    const std::string before = fileBytes(path());
    // A hook that returns false makes the write fail. The two flags then differ: "rewarded" says
    // that 3 stars beat the stored 1, "saved" whether that reached the disk.
    files()->setWriteHook([](engine::FileUtils::WriteStep, const std::string&) { return false; });
    PuzzleProgress::Win win = PuzzleProgress::read().recordWin(0, 3);
    EXPECT_TRUE(win.rewarded);
    EXPECT_FALSE(win.saved);
    EXPECT_EQ(fileBytes(path()), before);
}

} // namespace
