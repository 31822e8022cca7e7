#pragma once

#include "profile/SaturatingAdd.hpp"

#include "engine/io/UserDefault.hpp"

#include <string>

/// The Classic board's writes to the settings store: the quest counters it raises and the
/// bests it keeps, each flushed at once so that a closed app keeps them.
struct ClassicStore {
    /// Adds `amount` to the integer counter `key`, kept within 0 … the largest int.
    static void addToCounter(const std::string& key, int amount) {
        engine::UserDefault* store = engine::UserDefault::getInstance();
        store->setIntegerForKey(key, saturatingAdd(store->getIntegerForKey(key, 0), amount));
        store->flush();
    }
    /// Stores the integer `value` under `key`.
    static void setInteger(const std::string& key, int value) {
        keepInteger(key, value);
        engine::UserDefault::getInstance()->flush();
    }
    /// Stores the integer `value` under `key` in memory; the next flush writes it.
    static void keepInteger(const std::string& key, int value) {
        engine::UserDefault::getInstance()->setIntegerForKey(key, value);
    }
    /// Writes the store to its file.
    static void flush() { engine::UserDefault::getInstance()->flush(); }
};
