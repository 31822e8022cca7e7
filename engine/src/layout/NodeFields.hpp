#pragma once

#include "engine/base/Math.hpp"
#include "engine/ui/Margin.hpp"
#include "engine/ui/Widget.hpp"

#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace engine::layout {

/// A picture named by a layout file: a picture file or a sprite frame.
struct PictureRef {
    std::string name;
    ui::Widget::TextureType type = ui::Widget::TextureType::FILE;
};

/// The keys of one JSON object of a layout file, read with type and range checks. Each getter
/// leaves its output alone and answers false when the key is absent; when the value is of the
/// wrong kind it also records an error naming the object's path and the key. The first error is
/// kept. Keys that were never asked for are reported by `checkAllKeysUsed`, so a misspelt or
/// misplaced key makes the file malformed instead of being ignored.
class NodeFields {
public:
    /// Fields of `object` (held by reference; must outlive this), found at `path` in the file.
    NodeFields(const nlohmann::json& object, std::string path);

    /// Where the object is in the file, for messages.
    const std::string& path() const { return _path; }
    /// The first error, or empty.
    const std::string& error() const { return _error; }
    /// True while no error was recorded.
    bool ok() const { return _error.empty(); }
    /// Records `message` as an error of this object (unless one is recorded) and answers false.
    bool fail(const std::string& message);
    /// Takes over the error of `nested` (a sub-object of this one), unless one is recorded; answers ok().
    bool takeErrorOf(const NodeFields& nested);
    /// True when the object holds `key` (does not count as reading it).
    bool has(const char* key) const;

    /// The raw value of `key`, marking it read; null when absent.
    const nlohmann::json* take(const char* key);
    bool getString(const char* key, std::string& out);
    bool getBool(const char* key, bool& out);
    /// A number within [min, max].
    bool getNumber(const char* key, float& out, float min = -1e30f, float max = 1e30f);
    /// A JSON integer within [min, max].
    bool getInt(const char* key, int& out, int min, int max);
    /// Two numbers.
    bool getVec2(const char* key, Vec2& out);
    /// Two numbers, neither negative.
    bool getSize(const char* key, Size& out);
    /// Three integers 0..255.
    bool getColor3(const char* key, Color3B& out);
    /// Three or four integers 0..255 (alpha 255 when left out).
    bool getColor4(const char* key, Color4B& out);
    /// Four numbers: left, top, right, bottom.
    bool getMargin(const char* key, ui::Margin& out);
    /// A picture object: exactly one of "file" and "frame", a non-empty string.
    bool getPicture(const char* key, PictureRef& out);
    /// One of the strings of `names`; `out` receives the value paired with it.
    template <typename T>
    bool getChoice(const char* key, const std::vector<std::pair<const char*, T>>& names, T& out) {
        std::string text;
        if (!getString(key, text)) return false;
        for (const auto& [name, value] : names) {
            if (text == name) {
                out = value;
                return true;
            }
        }
        return fail(std::string("\"") + key + "\" cannot be \"" + text + "\"");
    }
    /// Records an error for the first key that was never read.
    bool checkAllKeysUsed();

private:
    bool numbersAt(const char* key, size_t minCount, size_t maxCount, std::vector<float>& out);
    bool integersAt(const char* key, size_t minCount, size_t maxCount, int min, int max, std::vector<int>& out);

    const nlohmann::json& _object;
    std::string _path;
    std::string _error;
    std::set<std::string> _used;
};

} // namespace engine::layout
