#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace assetgen {

// The key=value settings of one recipe line; values keep their text and are read by type.
class Params {
public:
    // Sets key to value (copies both).
    void set(const std::string& key, const std::string& value) { _values[key] = value; }
    // True when the key was given.
    bool has(const std::string& key) const { return _values.count(key) != 0; }
    // The text of key, or `fallback` when absent.
    std::string str(const std::string& key, const std::string& fallback = "") const;
    // The number of key, or `fallback` when absent or not a number.
    double num(const std::string& key, double fallback = 0) const;
    // The integer of key, or `fallback`.
    int integer(const std::string& key, int fallback = 0) const;
    // True when key is "1", "yes" or "true".
    bool flag(const std::string& key) const;

private:
    std::map<std::string, std::string> _values;
};

// One picture to draw: where it goes, its size in pixels, the sheet that also holds it as a
// frame ("" for a plain file only), and the painter with its settings.
struct PictureRecipe {
    std::string path;
    int width = 0;
    int height = 0;
    std::string sheet;
    std::string painter;
    Params params;
};

// One sound to synthesize: its path and the voices, each a kind with settings.
struct SoundVoice {
    std::string kind;
    Params params;
};
struct SoundRecipe {
    std::string path;
    int index = 0;  // the number a "{a..b}" range gave this sound, else 0
    std::vector<SoundVoice> voices;
};

// A problem found while reading a recipe file.
struct RecipeError {
    std::string file;
    int line = 0;
    std::string message;
};

// Splits a line into words; double quotes group words; a `#` starting a word starts a
// comment unless a hex digit follows it (so colours such as #23D5F5 stay words).
std::vector<std::string> splitWords(const std::string& line);
// Expands one `{a..b}` range in `pattern`: each result has the range replaced by the number,
// paired with that number; a pattern without a range yields itself with index 0.
std::vector<std::pair<std::string, int>> expandRange(const std::string& pattern);

// Reads `file` a line at a time and hands the words of every line that has any to `onLine`,
// which returns "" or what is wrong with the line. Returns false and fills `error` when the file
// cannot be opened or on the first wrong line.
bool readRecipeLines(const std::string& file, RecipeError& error,
                     const std::function<std::string(const std::vector<std::string>& words)>& onLine);

// Reads picture recipes ("PATH WxH SHEET PAINTER key=value ...", SHEET "-" for none).
// Returns false and fills `error` on the first bad line.
bool readPictureRecipes(const std::string& file, std::vector<PictureRecipe>& out, RecipeError& error);
// Reads sound recipes: "sound PATH" starts a sound, then "KIND key=value ..." lines add voices.
bool readSoundRecipes(const std::string& file, std::vector<SoundRecipe>& out, RecipeError& error);

} // namespace assetgen
