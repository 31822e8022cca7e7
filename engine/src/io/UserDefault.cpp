/*
 * Stores typed settings under string keys in a map that is read from one file in the writable path
 * on first access. Getters and setters work on the map in memory, and `flush` writes the whole map
 * back, so changes that are not flushed do not survive `destroyInstance`. The typed getters go
 * through `find`, which treats a value of another type like an absent key.
 */
#include "engine/io/UserDefault.hpp"

#include "engine/io/FileUtils.hpp"

#include <limits>
#include <memory>

namespace engine {

namespace {

std::unique_ptr<UserDefault>& instanceSlot() {
    static std::unique_ptr<UserDefault> instance;
    return instance;
}

} // namespace

UserDefault* UserDefault::getInstance() {
    std::unique_ptr<UserDefault>& slot = instanceSlot();
    if (!slot) {
        slot.reset(new UserDefault());
        slot->load();
    }
    return slot.get();
}

// Pointers from `getInstance` dangle after this; the next `getInstance` builds a new object and
// loads the file again.
void UserDefault::destroyInstance() {
    instanceSlot().reset();
}

UserDefault::UserDefault() = default;

void UserDefault::load() {
    FileUtils::getInstance()->removeStaleTemporaries(getFilePath());
    _entries = FileUtils::getInstance()->getValueMapKeepingDamaged(getFilePath());
}

std::string UserDefault::getFilePath() const {
    return FileUtils::getInstance()->getWritablePath() + FILE_NAME;
}

// The type must match exactly and nothing is converted: an integer 1 read through `getBoolForKey`
// gives the default. The pointer refers into `_entries`, so it is good until that entry is erased.
const Value* UserDefault::find(const std::string& key, Value::Type type) const {
    auto it = _entries.find(key);
    return it != _entries.end() && it->second.getType() == type ? &it->second : nullptr;
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) const {
    const Value* value = find(key, Value::Type::BOOLEAN);
    return value ? value->asBool() : defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) const {
    const Value* value = find(key, Value::Type::INTEGER);
    if (!value) return defaultValue;
    int64_t wide = value->asInt64();
    // A stored number outside `int`, such as 3000000000 with a 32-bit `int`, gives the default
    // rather than a truncated value.
    bool fits = wide >= std::numeric_limits<int>::min() && wide <= std::numeric_limits<int>::max();
    return fits ? static_cast<int>(wide) : defaultValue;
}

int64_t UserDefault::getLargeIntegerForKey(const std::string& key, int64_t defaultValue) const {
    const Value* value = find(key, Value::Type::INTEGER);
    return value ? value->asInt64() : defaultValue;
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) const {
    const Value* value = find(key, Value::Type::REAL);
    return value ? value->asFloat() : defaultValue;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) const {
    const Value* value = find(key, Value::Type::STRING);
    return value ? value->asString() : defaultValue;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
    _entries[key] = Value(value);
}

void UserDefault::setIntegerForKey(const std::string& key, int value) {
    _entries[key] = Value(value);
}

void UserDefault::setLargeIntegerForKey(const std::string& key, int64_t value) {
    _entries[key] = Value(static_cast<long long>(value));
}

void UserDefault::setFloatForKey(const std::string& key, float value) {
    _entries[key] = Value(value);
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    _entries[key] = Value(value);
}

// Ignores the type, so this can be true while a typed getter still answers its default.
bool UserDefault::hasKey(const std::string& key) const {
    return _entries.count(key) != 0;
}

void UserDefault::deleteValueForKey(const std::string& key) {
    _entries.erase(key);
}

bool UserDefault::flush() {
    return FileUtils::getInstance()->writeValueMapToFile(_entries, getFilePath());
}

} // namespace engine
