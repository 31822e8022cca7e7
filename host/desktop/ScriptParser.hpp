#pragma once

#include <string>
#include <string_view>
#include <vector>

/// One command of a script: the line it stands on and its words.
struct ScriptLine {
    int number = 0;                 ///< line number in the file, from 1
    std::vector<std::string> words; ///< the command name, then its arguments
};

/// A script read from text: its commands, or the first line that could not be read.
struct ParsedScript {
    std::vector<ScriptLine> lines;
    int errorLine = 0;   ///< 0 when the whole text was read
    std::string error;   ///< what is wrong with `errorLine`

    /// True when every line was read.
    bool ok() const { return errorLine == 0; }
};

/// Splits a script into commands, one per line. Words are separated by blanks; a word in double
/// quotes may hold blanks and `#`, with \" and \\ for a quote and a backslash. `#` outside quotes
/// starts a comment to the end of the line. Blank and comment-only lines are skipped, and so is a
/// UTF-8 byte-order mark at the start.
ParsedScript parseScript(std::string_view text);
