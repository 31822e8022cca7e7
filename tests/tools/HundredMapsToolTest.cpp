// The maps tool stops the build on a bad map: every fault as FILE:LINE:FIELD, nothing written.
#include "support/ChildProcess.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

// Runs the maps tool as a child process on copies of the ten map files and judges it by its exit
// code, its error text and the source it writes. copyMaps writes the copies into the test's
// folder, changing at most one of them, and returns their paths, which follow `--out` in the
// argument list. The folder object has to outlive the last check, since the copies and the output
// are both in it.
std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Copies the game's map files into `folder`, replacing `from` with `to` in map `broken` (-1: none).
std::vector<std::string> copyMaps(const TempFolder& folder, int broken, const std::string& from, const std::string& to) {
    std::vector<std::string> files;
    for (int i = 0; i < 10; ++i) {
        const std::string name = "map-" + std::to_string(i) + ".csv";
        std::string text = readText(fs::path(ORBOLO_TEST_SOURCE_DIR) / "content" / "hundred" / name);
        // If `from` is not in the map, find gives npos and replace throws, so a changed map file
        // fails the test here instead of passing unedited to the tool.
        if (i == broken) text.replace(text.find(from), from.size(), to);
        // The temporary stream closes at the end of the statement, so the copy is complete before
        // the tool opens it.
        std::ofstream(folder.file(name), std::ios::binary) << text;
        files.push_back(folder.file(name));
    }
    return files;
}

TEST(HundredMapsTool, ABadMapStopsItNamingFileLineAndField) {
    TempFolder folder;
    // The commas make the match a whole field: 3270 becomes 3271, one off the real sum.
    const std::vector<std::string> files = copyMaps(folder, 3, ",3270,", ",3271,");
    std::vector<std::string> argv{ORBOLO_HUNDREDMAPS, "--out", folder.file("maps.cpp")};
    argv.insert(argv.end(), files.begin(), files.end());

    const ChildProcess::Result run = ChildProcess::run(argv);

    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find(folder.file("map-3.csv") + ":11:16: the sum note says 3271"), std::string::npos)
        << run.errors;
    EXPECT_FALSE(fs::exists(folder.file("maps.cpp")));
}

TEST(HundredMapsTool, SoundMapsBecomeOneSource) {
    TempFolder folder;
    // No index from 0 to 9 equals -1, so the empty strings are not used.
    const std::vector<std::string> files = copyMaps(folder, -1, "", "");
    std::vector<std::string> argv{ORBOLO_HUNDREDMAPS, "--out", folder.file("maps.cpp")};
    argv.insert(argv.end(), files.begin(), files.end());

    const ChildProcess::Result run = ChildProcess::run(argv);

    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_NE(readText(folder.file("maps.cpp")).find("HundredMaps::MAPS"), std::string::npos);
}

} // namespace
