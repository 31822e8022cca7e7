#pragma once

#include "engine/base/Value.hpp"

#include <cstdint>
#include <string>

namespace engine {

/// The key-value settings store: typed entries kept in memory and written by `flush()`
/// to one XML property list in the writable folder ("orbolo-store.plist"), atomically.
/// A missing store file starts empty; so does one that cannot be read, which is first moved
/// aside (see `FileUtils::getValueMapKeepingDamaged`) so that no flush overwrites it. It is never
/// a crash. Reading an absent key (or one of another kind) gives the default passed in.
class UserDefault {
public:
    /// Name of the store file inside the writable folder.
    static constexpr const char* FILE_NAME = "orbolo-store.plist";

    /// The process-wide store, loaded from the writable folder on first use (the temporary files of
    /// a flush that was killed half-way are removed then).
    static UserDefault* getInstance();
    /// Drops the process-wide store, so that the next `getInstance()` loads it again
    /// (tests and a changed writable folder).
    static void destroyInstance();

    /// The boolean entry of `key`, or `defaultValue`.
    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    /// The integer entry of `key`, or `defaultValue` (also when it does not fit an `int`).
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    /// The integer entry of `key` as 64 bits, or `defaultValue`.
    int64_t getLargeIntegerForKey(const std::string& key, int64_t defaultValue = 0) const;
    /// The real entry of `key`, or `defaultValue`.
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f) const;
    /// The string entry of `key`, or `defaultValue`.
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const;

    /// Stores a boolean entry (in memory until `flush()`).
    void setBoolForKey(const std::string& key, bool value);
    /// Stores an integer entry (in memory until `flush()`).
    void setIntegerForKey(const std::string& key, int value);
    /// Stores a 64-bit integer entry (in memory until `flush()`).
    void setLargeIntegerForKey(const std::string& key, int64_t value);
    /// Stores a real entry (in memory until `flush()`).
    void setFloatForKey(const std::string& key, float value);
    /// Stores a string entry, copied (in memory until `flush()`).
    void setStringForKey(const std::string& key, const std::string& value);

    /// True when the key holds an entry of any kind.
    bool hasKey(const std::string& key) const;
    /// Removes the entry, if present.
    void deleteValueForKey(const std::string& key);
    /// Every entry, for inspection.
    const ValueMap& getEntries() const { return _entries; }

    /// Writes every entry to the store file, atomically; false when the write failed
    /// (the old file is then left as it was).
    bool flush();

    /// Full path of the store file.
    std::string getFilePath() const;

private:
    UserDefault();
    void load();
    /// The entry of `key` when it is of `type`, else null.
    const Value* find(const std::string& key, Value::Type type) const;

    ValueMap _entries;
};

} // namespace engine
