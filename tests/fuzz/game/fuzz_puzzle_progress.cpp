// Any bytes as the Puzzle progress file "puzzle_stage.plist": it reads as stars of 0–3 and their
// sum; a first visit never touches a file that is there; a win either leaves the file as it was
// (not rewarded) or writes one that reads back as the progress with the win, an unreadable file
// kept aside byte for byte first.

#include "FuzzSupport.hpp"

#include "modes/puzzle/PuzzleProgress.hpp"

#include "engine/io/FileUtils.hpp"

#include <filesystem>
#include <numeric>

namespace {

std::string fileBytes(const std::string& path) { return engine::FileUtils::getInstance()->getStringFromFile(path); }

// The stars the progress should hold after a win of `stage` with `stars`.
std::vector<int> withWin(std::vector<int> before, int stage, int stars) {
    if (stage == static_cast<int>(before.size())) before.push_back(stars);
    if (stage >= 0 && stage < static_cast<int>(before.size())) before[static_cast<size_t>(stage)] = std::max(before[static_cast<size_t>(stage)], stars);
    return before;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (!engine::FileUtils::getInstance()->setWritablePath(fuzz::scratchFolder())) fuzz::fail("no writable folder");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(fuzz::bytes(data, size));
    PuzzleProgress progress = PuzzleProgress::read();
    const std::string path = progress.path();
    const std::string kept = path + PuzzleProgress::KEPT_SUFFIX;
    std::error_code ec;
    std::filesystem::remove(kept, ec);
    fuzz::writeFile(path, input);

    progress = PuzzleProgress::read();
    for (int star : progress.stars()) {
        if (star < 0 || star > PuzzleProgress::MAX_STARS) fuzz::fail("stars out of 0-3");
    }
    if (progress.totalStars() != std::accumulate(progress.stars().begin(), progress.stars().end(), 0)) {
        fuzz::fail("the total is not the sum of the stars");
    }
    if (progress.createIfMissing() || fileBytes(path) != input) fuzz::fail("a first visit wrote over a file");

    // A win of a stage around the frontier, with stars from the input.
    const int stage = static_cast<int>(size % static_cast<size_t>(progress.wonCount() + 2)) - (size % 7 == 0 ? 1 : 0);
    const int stars = 1 + static_cast<int>(size % 3);
    const std::vector<int> expected = withWin(progress.stars(), stage, stars);
    const bool unreadable = progress.isUnreadable();
    const PuzzleProgress::Win win = progress.recordWin(stage, stars);
    if (!win.saved) fuzz::fail("a win could not be written");
    if (win.totalStars != std::accumulate(expected.begin(), expected.end(), 0)) fuzz::fail("wrong total after a win");
    if (!win.rewarded) {
        if (fileBytes(path) != input) fuzz::fail("a win without reward changed the file");
        return 0;
    }
    if (unreadable && fileBytes(kept) != input) fuzz::fail("an unreadable file was not kept");
    const PuzzleProgress again = PuzzleProgress::read();
    if (again.isUnreadable() || again.stars() != expected) fuzz::fail("the written progress reads back otherwise");
    return 0;
}
