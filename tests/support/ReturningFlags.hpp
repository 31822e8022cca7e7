#pragma once

#include "profile/GameParams.hpp"

#include "engine/io/FileUtils.hpp"
#include "engine/io/UserDefault.hpp"

#include <string>

namespace testing_support {

/// Stores "ftc" false in the settings store of the data folder `dataFolder` (created when
/// missing), as a returning player has it: a fresh menu then shows no first-run hint. The rest of
/// the store stays as it is; a store that held nothing else still starts a new install.
inline bool storeFirstRunDone(const std::string& dataFolder) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::string previous = files->getWritablePath();
    if (!files->setWritablePath(dataFolder)) return false;
    engine::UserDefault::destroyInstance();
    engine::UserDefault::getInstance()->setBoolForKey(GameParams::FIRST_RUN_KEY, false);
    bool written = engine::UserDefault::getInstance()->flush();
    engine::UserDefault::destroyInstance();
    files->setWritablePath(previous);
    return written;
}

} // namespace testing_support
