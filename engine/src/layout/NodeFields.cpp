/*
 * Reads one JSON object key by key into typed outputs, keeping two pieces of state: the set of
 * keys asked for and the first error. The typed getters go through `take`, which marks the key,
 * then check kind and range before they write the output. False means either absent or malformed,
 * so a caller tells the two apart with `ok()`. `checkAllKeysUsed` belongs after the last getter,
 * because it reports whatever key has not been marked by then.
 */
#include "NodeFields.hpp"

#include <cmath>
#include <sstream>

namespace engine::layout {

using nlohmann::json;

namespace {
// Stream formatting keeps six significant digits, so the default limit -1e30f reads "-1e+30" in a
// message, where std::to_string would spell out all its digits.
std::string formatNumber(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}
} // namespace

NodeFields::NodeFields(const json& object, std::string path) : _object(object), _path(std::move(path)) {}

bool NodeFields::fail(const std::string& message) {
    if (_error.empty()) _error = _path + ": " + message;
    return false;
}

bool NodeFields::takeErrorOf(const NodeFields& nested) {
    // The nested message already starts with its own path, so it is copied without adding this
    // one. An error-free `nested` copies an empty string, which leaves this object ok.
    if (_error.empty()) _error = nested.error();
    return ok();
}

bool NodeFields::has(const char* key) const { return _object.contains(key); }

const json* NodeFields::take(const char* key) {
    auto it = _object.find(key);
    if (it == _object.end()) return nullptr;
    // Marked before the value is checked, so a key with a bad value still counts as known. The
    // pointer returned below leads into `_object` and is valid no longer than that object.
    _used.insert(key);
    return &*it;
}

bool NodeFields::getString(const char* key, std::string& out) {
    const json* value = take(key);
    if (!value) return false;
    if (!value->is_string()) return fail(std::string("\"") + key + "\" must be a string");
    out = value->get_ref<const std::string&>();
    return true;
}

bool NodeFields::getBool(const char* key, bool& out) {
    const json* value = take(key);
    if (!value) return false;
    if (!value->is_boolean()) return fail(std::string("\"") + key + "\" must be true or false");
    out = value->get<bool>();
    return true;
}

bool NodeFields::getNumber(const char* key, float& out, float min, float max) {
    const json* value = take(key);
    if (!value) return false;
    // NAN stands for "not a number", and the isfinite test must stay: comparisons with NAN are
    // false, so the range test alone would let it through. It also stops 1e39, which becomes
    // infinity as a float.
    float number = value->is_number() ? static_cast<float>(value->get<double>()) : NAN;
    if (!std::isfinite(number) || number < min || number > max)
        return fail(std::string("\"") + key + "\" must be a number from " + formatNumber(min) + " to " +
                    formatNumber(max));
    out = number;
    return true;
}

bool NodeFields::getInt(const char* key, int& out, int min, int max) {
    const json* value = take(key);
    if (!value) return false;
    // A value written 3.0 is refused, since the JSON library stores it as floating point. The
    // range is compared as double, so 5000000000 is rejected before the cast to int could
    // overflow.
    if (!value->is_number_integer() || value->get<double>() < min || value->get<double>() > max)
        return fail(std::string("\"") + key + "\" must be a whole number from " + std::to_string(min) + " to " +
                    std::to_string(max));
    out = static_cast<int>(value->get<double>());
    return true;
}

bool NodeFields::numbersAt(const char* key, size_t minCount, size_t maxCount, std::vector<float>& out) {
    const json* value = take(key);
    if (!value) return false;
    // Built up front because both checks below share it. Counts 2 and 2 read "2", counts 3 and 4
    // read "3 or 4", so the wording suits a maximum at most one above the minimum.
    std::string expected = std::string("\"") + key + "\" must be a list of " + std::to_string(minCount) +
                           (maxCount > minCount ? " or " + std::to_string(maxCount) : std::string()) + " numbers";
    if (!value->is_array() || value->size() < minCount || value->size() > maxCount) return fail(expected);
    // A bad item further on leaves `out` partly filled. The getters pass a local vector and copy
    // from it on success, which keeps their own outputs untouched.
    out.clear();
    for (const json& item : *value) {
        float number = item.is_number() ? static_cast<float>(item.get<double>()) : NAN;
        if (!std::isfinite(number)) return fail(expected);
        out.push_back(number);
    }
    return true;
}

bool NodeFields::integersAt(const char* key, size_t minCount, size_t maxCount, int min, int max,
                            std::vector<int>& out) {
    const json* value = take(key);
    if (!value) return false;
    std::string expected = std::string("\"") + key + "\" must be a list of " + std::to_string(minCount) +
                           (maxCount > minCount ? " or " + std::to_string(maxCount) : std::string()) +
                           " whole numbers from " + std::to_string(min) + " to " + std::to_string(max);
    // The getters index the result up to `minCount` - 1 without looking, relying on this count
    // check.
    if (!value->is_array() || value->size() < minCount || value->size() > maxCount) return fail(expected);
    out.clear();
    for (const json& item : *value) {
        if (!item.is_number_integer() || item.get<double>() < min || item.get<double>() > max) return fail(expected);
        out.push_back(static_cast<int>(item.get<double>()));
    }
    return true;
}

bool NodeFields::getVec2(const char* key, Vec2& out) {
    std::vector<float> n;
    if (!numbersAt(key, 2, 2, n)) return false;
    out = Vec2(n[0], n[1]);
    return true;
}

bool NodeFields::getSize(const char* key, Size& out) {
    std::vector<float> n;
    if (!numbersAt(key, 2, 2, n)) return false;
    if (n[0] < 0.0f || n[1] < 0.0f) return fail(std::string("\"") + key + "\" cannot be negative");
    out = Size(n[0], n[1]);
    return true;
}

bool NodeFields::getColor3(const char* key, Color3B& out) {
    std::vector<int> c;
    if (!integersAt(key, 3, 3, 0, 255, c)) return false;
    out = Color3B{static_cast<uint8_t>(c[0]), static_cast<uint8_t>(c[1]), static_cast<uint8_t>(c[2])};
    return true;
}

bool NodeFields::getColor4(const char* key, Color4B& out) {
    std::vector<int> c;
    if (!integersAt(key, 3, 4, 0, 255, c)) return false;
    out = Color4B(static_cast<uint8_t>(c[0]), static_cast<uint8_t>(c[1]), static_cast<uint8_t>(c[2]),
                  static_cast<uint8_t>(c.size() == 4 ? c[3] : 255));
    return true;
}

bool NodeFields::getMargin(const char* key, ui::Margin& out) {
    std::vector<float> n;
    if (!numbersAt(key, 4, 4, n)) return false;
    out = ui::Margin(n[0], n[1], n[2], n[3]);
    return true;
}

bool NodeFields::getPicture(const char* key, PictureRef& out) {
    const json* value = take(key);
    if (!value) return false;
    std::string expected = std::string("\"") + key + "\" must be {\"file\": name} or {\"frame\": name}";
    // The size test makes begin() valid and refuses extra keys here, as `checkAllKeysUsed` looks
    // at the outer object's keys and not inside this one.
    if (!value->is_object() || value->size() != 1) return fail(expected);
    auto it = value->begin();
    bool isFile = it.key() == "file";
    // is_string has to come before get_ref, which throws on a value of another type.
    if ((!isFile && it.key() != "frame") || !it->is_string() || it->get_ref<const std::string&>().empty())
        return fail(expected);
    out.name = it->get<std::string>();
    out.type = isFile ? ui::Widget::TextureType::FILE : ui::Widget::TextureType::FRAME;
    return true;
}

bool NodeFields::checkAllKeysUsed() {
    // The library's default object is sorted by key, so with several unknown keys the
    // alphabetically first is named.
    for (auto it = _object.begin(); it != _object.end(); ++it) {
        if (!_used.count(it.key())) return fail("unknown key \"" + it.key() + "\"");
    }
    // Also false when an earlier getter failed, so a caller may ignore the single results and test
    // this one at the end.
    return ok();
}

} // namespace engine::layout
