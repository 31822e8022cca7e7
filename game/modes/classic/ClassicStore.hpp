#pragma once

#include "engine/io/UserDefault.hpp"

#include <string>

/// The Classic board's writes of its bests to the settings store, flushed so that a closed app
/// keeps them. (The quest counters it raises are `QuestCounters`.)
struct ClassicStore {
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
