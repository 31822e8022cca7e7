#pragma once

#include "profile/GameParams.hpp"

#include <string>
#include <vector>

/// The player's Puzzle progress, "puzzle_stage.plist" in the writable folder: a property-list
/// dictionary whose "stages" list holds one entry per won stage in stage order, entry i being
/// {"star": best stars of stage i}. The entries are the won count; the stage at that index is the
/// next to play, so stages unlock strictly in order.
///
/// A stored "star" that is an integer reads clamped into 0–3; any other kind, or an entry that is
/// no dictionary, reads as 0 and keeps its place. A file that is there but cannot be read (no
/// property list, no dictionary, a "stages" that is no list) is never written over: the first
/// write that changes the progress keeps it as "puzzle_stage.plist.bad" first. Every write is
/// atomic (the file holds the old or the new progress).
class PuzzleProgress {
public:
    /// Keys of the dictionary and of its entries.
    static constexpr const char* STAGES_KEY = "stages";
    static constexpr const char* STAR_KEY = "star";
    /// Stars of a stage won at its best.
    static constexpr int MAX_STARS = 3;
    /// Added to the file name of an unreadable file kept aside.
    static constexpr const char* KEPT_SUFFIX = ".bad";

    /// What a win did to the progress.
    struct Win {
        bool rewarded = false; ///< first win of the stage, or more stars than before
        int totalStars = 0;    ///< stars of every entry after the win
        bool saved = true;     ///< false when the change could not be written to the file
    };

    /// The progress in `fileName` of the writable folder: empty when the file is missing, holds no
    /// "stages" or cannot be read.
    static PuzzleProgress read(const std::string& fileName = GameParams::PUZZLE_SAVED_STAGE_FILE_NAME);

    /// Best stars per won stage, in stage order, each 0–3.
    const std::vector<int>& stars() const { return _stars; }
    /// Stages won: the entries of the list.
    int wonCount() const { return static_cast<int>(_stars.size()); }
    /// Stars of every entry.
    int totalStars() const;
    /// True when the file was there but could not be read.
    bool isUnreadable() const { return _unreadable; }

    /// Records a win of `stage` (0-based) with `stars` (1–3): a first win of the frontier stage
    /// (index = won count) appends its entry, a win with more stars than stored raises it; either
    /// is rewarded and written to the file. A win with no more stars than stored, or of a stage
    /// beyond the frontier, stores nothing and is not rewarded.
    Win recordWin(int stage, int stars);
    /// Writes an empty list when no file is there, as a first visit does; leaves any file that is
    /// there alone, readable or not. True when it wrote one.
    bool createIfMissing() const;

    /// Full path of the file.
    std::string path() const;

private:
    explicit PuzzleProgress(std::string fileName) : _fileName(std::move(fileName)) {}

    /// Writes the progress, keeping an unreadable file aside first; false when either fails.
    bool save();
    bool keepUnreadable() const;

    std::string _fileName;
    std::vector<int> _stars;
    bool _unreadable = false;
};
