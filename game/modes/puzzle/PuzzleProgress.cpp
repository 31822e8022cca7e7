/*
 * Loads a list of star counts from a property-list file, updates it in memory and writes the whole
 * list back after a rewarded win. Reading ends with either the stars or an unreadable mark, and
 * save looks at that mark to decide whether the old file must be moved aside before it writes.
 * Creating the first file depends on the disk alone, not on the stars in memory.
 */
#include "modes/puzzle/PuzzleProgress.hpp"

#include "engine/io/FileUtils.hpp"
#include "engine/io/PropertyList.hpp"

#include <algorithm>
#include <cassert>
#include <filesystem>
#include <numeric>
#include <optional>

namespace {

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

/// True unless the path is known to be free: an entry of any kind, or one whose presence cannot
/// be told, counts as there.
bool isThere(const std::string& path) {
    // symlink_status does not follow links, so a dangling link counts as there. With the error
    // code it reports a failed lookup as a type other than not_found instead of throwing.
    std::error_code ec;
    return std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found;
}

/// Stars of one entry: an integer "star" clamped into 0–3, anything else 0.
int starsOf(const Value& entry) {
    if (entry.getType() != Value::Type::MAP) return 0;
    auto star = entry.asValueMap().find(PuzzleProgress::STAR_KEY);
    if (star == entry.asValueMap().end() || star->second.getType() != Value::Type::INTEGER) return 0;
    // Clamped in 64 bits before narrowing, so a huge number gives 3 rather than wrapping; -2 gives
    // 0.
    return static_cast<int>(std::clamp<int64_t>(star->second.asInt64(), 0, PuzzleProgress::MAX_STARS));
}

/// Stars per stage held by the root of the file; nothing when the root is no dictionary or its
/// "stages" no list. A dictionary without "stages" holds no stage won.
std::optional<std::vector<int>> starsOfRoot(const Value& root) {
    if (root.getType() != Value::Type::MAP) return std::nullopt;
    auto stages = root.asValueMap().find(PuzzleProgress::STAGES_KEY);
    if (stages == root.asValueMap().end()) return std::vector<int>();
    if (stages->second.getType() != Value::Type::VECTOR) return std::nullopt;
    std::vector<int> stars;
    for (const Value& entry : stages->second.asValueVector()) stars.push_back(starsOf(entry));
    return stars;
}

ValueMap progressMap(const std::vector<int>& stars) {
    ValueVector stages;
    for (int star : stars) stages.emplace_back(ValueMap{{PuzzleProgress::STAR_KEY, star}});
    return {{PuzzleProgress::STAGES_KEY, std::move(stages)}};
}

} // namespace

PuzzleProgress PuzzleProgress::read(const std::string& fileName) {
    PuzzleProgress progress(fileName);
    const std::string path = progress.path();
    if (!isThere(path)) return progress;
    std::optional<std::string> bytes = engine::FileUtils::getInstance()->getDataFromFile(path);
    // A failed read, parse or shape check passes on as nullopt, so all three end in the one
    // unreadable branch below.
    std::optional<Value> root = bytes ? engine::PropertyList::parse(*bytes) : std::nullopt;
    std::optional<std::vector<int>> stars = root ? starsOfRoot(*root) : std::nullopt;
    if (stars) {
        progress._stars = std::move(*stars);
    } else {
        progress._unreadable = true;
    }
    return progress;
}

int PuzzleProgress::totalStars() const { return std::accumulate(_stars.begin(), _stars.end(), 0); }

PuzzleProgress::Win PuzzleProgress::recordWin(int stage, int stars) {
    assert(stars >= 1 && stars <= MAX_STARS && "a win earns one to three stars");
    stars = std::clamp(stars, 1, MAX_STARS);
    Win win;
    // With stages 0 to 2 won, stage 3 appends, stage 1 can only be raised, and stage 5 changes
    // nothing.
    if (stage >= 0 && stage == wonCount()) {
        _stars.push_back(stars);
        win.rewarded = true;
    } else if (stage >= 0 && stage < wonCount() && _stars[static_cast<size_t>(stage)] < stars) {
        _stars[static_cast<size_t>(stage)] = stars;
        win.rewarded = true;
    }
    win.totalStars = totalStars();
    // If the write fails, the win stays in _stars and goes out with the next save that succeeds.
    if (win.rewarded) win.saved = save();
    return win;
}

bool PuzzleProgress::createIfMissing() const {
    if (isThere(path())) return false;
    return engine::FileUtils::getInstance()->writeValueMapToFile(progressMap({}), path());
}

std::string PuzzleProgress::path() const { return engine::FileUtils::getInstance()->getWritablePath() + _fileName; }

bool PuzzleProgress::save() {
    if (_unreadable) {
        // The mark is cleared only after the rename succeeds; until then the file stays untouched
        // and a later save tries again.
        if (!keepUnreadable()) return false;
        _unreadable = false;
    }
    return engine::FileUtils::getInstance()->writeValueMapToFile(progressMap(_stars), path());
}

bool PuzzleProgress::keepUnreadable() const {
    std::error_code ec;
    std::filesystem::rename(path(), path() + KEPT_SUFFIX, ec);
    return !ec;
}
