#include "profile/GameParams.hpp"

#include "profile/SaturatingAdd.hpp"
#include "profile/SaveLocalDataHelper.hpp"

#include "economy/CoinBalance.hpp"

#include "engine/core/Director.hpp"
#include "engine/io/UserDefault.hpp"
#include "engine/scene/SpriteFrameCache.hpp"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <string>

namespace {

GameParams* s_instance = nullptr;

// The catalogue, in shop order (index = id − 1): id, radius, price, speed %, aim %, trial hours.
struct OrbixStats {
    int32_t id;
    float radius;
    int64_t price;
    int32_t speed;
    int32_t aim;
    int32_t tryHours;
};
constexpr OrbixStats ORBIX_CATALOGUE[GameParams::ORBIX_COUNT] = {
    {1, 28, 0, 0, 0, 0},          {2, 28, 200, 0, 20, 0},       {3, 28, 300, 0, 30, 24},
    {4, 26, 400, 0, 50, 20},      {5, 27, 400, 30, 0, 18},      {6, 28, 600, 40, 0, 18},
    {7, 29, 800, 50, 0, 16},      {8, 28, 800, 30, 20, 16},     {9, 26, 1000, 40, 30, 14},
    {10, 27, 2000, 50, 20, 14},   {11, 28, 3000, 50, 50, 12},   {12, 26, 4000, 80, 50, 12},
    {13, 26, 8000, 100, 80, 10},  {14, 28, 10000, 100, 90, 10}, {15, 28, 20000, 110, 100, 8},
    {16, 27, 40000, 110, 100, 8}, {17, 26, 60000, 120, 100, 6}, {18, 25, 80000, 120, 100, 6},
    {19, 26, 100000, 130, 110, 4}, {20, 25, 120000, 130, 110, 4},
};

// Three-star points of a small stage: 10 for the first block, 20 for the second, and so on.
constexpr float SMALL_STAGE_STEP_POINTS = 10.0f;
constexpr int SMALL_STAGE_BLOCKS = 9;
constexpr int LEVELS_PER_VIDEO_COIN = 10;
constexpr float TALL_SCREEN_RATIO = 2.0f;

bool isOwned(int mask, int id) {
    return id == GameParams::DEFAULT_ORBIX_TYPE || ((mask >> id) & 1) != 0;
}

} // namespace

GameParams* GameParams::getInstance() {
    if (!s_instance) {
        s_instance = new GameParams();
        s_instance->retain();
    }
    return s_instance;
}

bool GameParams::isCurrent(const GameParams* profile) { return profile && profile == s_instance; }

void GameParams::destroyInstance() {
    if (!s_instance) return;
    GameParams* instance = s_instance;
    s_instance = nullptr;
    instance->release();
}

GameParams::GameParams() {
    load();
}

void GameParams::load() {
    // Only an empty balance entry is a new install. One that cannot be deciphered belongs to a
    // returning player whose entries must survive until the cipher reads them.
    auto storedBalance = SaveLocalDataHelper::getInstance()->readLocalDataWithKey(TOTAL_COIN_KEY, false);
    if (storedBalance && storedBalance->empty()) {
        createNewProfile();
    } else {
        loadReturningProfile();
    }
    loadPowerUpStocks();
    _classicUndoPrice = Prices::CLASSIC_UNDO;
    auto* store = engine::UserDefault::getInstance();
    _showPowerUpsEnable = store->getBoolForKey(SHOW_POWER_UPS_KEY, true);
    _autoFastForwardEnable = store->getBoolForKey(AUTO_FAST_FORWARD_KEY, false);
    _showRuleEnable = store->getBoolForKey(SHOW_RULE_KEY, true);
    _currentLevel = 0;
    buildShopOrbixList();
    loadSpriteSheets();
}

void GameParams::createNewProfile() {
    CoinBalance::welcomeNewPlayer(*this);
    setCurrentOrbixType(DEFAULT_ORBIX_TYPE);
    _orbixUnlocked = 0;
    unlockOrbix(DEFAULT_ORBIX_TYPE);
    _bestLevel = _bestClassicHit = _bestHundredBallsHit = _bestPuzzleLevel = 0;
    setLife(1);
    _daysPlayed = 0;
    auto* store = engine::UserDefault::getInstance();
    for (const char* key : {BEST_LEVEL_KEY, BEST_CLASSIC_HIT_KEY, BEST_HUNDRED_BALLS_HIT_KEY, BEST_PUZZLE_LEVEL_KEY}) {
        store->setIntegerForKey(key, 0);
    }
    store->setIntegerForKey(CLASSIC_UNDO_PRICE_KEY, Prices::CLASSIC_UNDO);
}

void GameParams::loadReturningProfile() {
    loadTotalCoin();
    loadCurrentOrbixType();
    loadOrbixUnlocked();
    _life = static_cast<int>(readEncipheredNumber(LIFE_KEY).value_or(0));
    auto* store = engine::UserDefault::getInstance();
    _bestLevel = store->getIntegerForKey(BEST_LEVEL_KEY, 0);
    _bestClassicHit = store->getIntegerForKey(BEST_CLASSIC_HIT_KEY, 0);
    _bestHundredBallsHit = store->getIntegerForKey(BEST_HUNDRED_BALLS_HIT_KEY, 0);
    _bestPuzzleLevel = store->getIntegerForKey(BEST_PUZZLE_LEVEL_KEY, 0);
    _daysPlayed = store->getIntegerForKey(DAYS_PLAYED_KEY, 0);
}

// Writing each stock back gives a new install two of each.
void GameParams::loadPowerUpStocks() {
    auto* store = engine::UserDefault::getInstance();
    for (const char* key : POWER_UP_KEYS) {
        store->setIntegerForKey(key, store->getIntegerForKey(key, DEFAULT_POWER_UP_STOCK));
    }
    store->flush();
}

void GameParams::buildShopOrbixList() {
    _shopOrbixList.clear();
    for (const OrbixStats& stats : ORBIX_CATALOGUE) {
        _shopOrbixList.push_back({stats.id, stats.radius, stats.price, stats.speed, stats.aim,
                                  isOwned(_orbixUnlocked, stats.id), stats.tryHours});
    }
}

// A sheet that cannot be read leaves its frames missing; the sprites that need them are not made.
void GameParams::loadSpriteSheets() {
    auto* cache = engine::SpriteFrameCache::getInstance();
    for (const char* sheet : SPRITE_SHEET_FILES) cache->addSpriteFramesWithFile(sheet);
}

// A negative balance, which no game makes, reads as 0, which is stored in its place; an entry
// that cannot be deciphered is left as it is.
void GameParams::loadTotalCoin() {
    auto stored = readEncipheredNumber(TOTAL_COIN_KEY);
    _totalCoinKnown = stored.has_value();
    _totalCoin.set(std::max<int64_t>(stored.value_or(0), 0));
    if (stored && *stored < 0) saveEncipheredNumber(TOTAL_COIN_KEY, 0);
}

// While the stored balance is unreadable the balance in memory is this session's change alone;
// once the entry reads, the two add up and the sum is stored.
void GameParams::settleTotalCoin() {
    if (_totalCoinKnown) return;
    auto stored = readEncipheredNumber(TOTAL_COIN_KEY);
    if (!stored) return;
    _totalCoinKnown = true;
    setTotalCoin(saturatingAdd<int64_t>(std::max<int64_t>(*stored, 0), _totalCoin.get().value_or(0)));
}

int64_t GameParams::getTotalCoin() {
    settleTotalCoin();
    if (auto coins = _totalCoin.get()) return *coins;
    // Changed from outside the game: take the stored balance back.
    loadTotalCoin();
    return _totalCoin.get().value_or(0);
}

void GameParams::setTotalCoin(int64_t coins) {
    _totalCoin.set(coins);
    if (_totalCoinKnown) saveEncipheredNumber(TOTAL_COIN_KEY, coins);
}

// A damaged selection falls back to the default skin, which is stored in its place; an entry
// that cannot be deciphered is left as it is.
void GameParams::loadCurrentOrbixType() {
    auto stored = readEncipheredNumber(CURRENT_ORBIX_TYPE_KEY);
    if (stored && isValidOrbixType(*stored)) {
        _currentOrbixType.set(*stored);
        return;
    }
    _currentOrbixType.set(DEFAULT_ORBIX_TYPE);
    if (stored) saveEncipheredNumber(CURRENT_ORBIX_TYPE_KEY, DEFAULT_ORBIX_TYPE);
}

int GameParams::getCurrentOrbixType() {
    auto id = _currentOrbixType.get();
    if (!id) {
        // Changed from outside the game: take the stored selection back.
        loadCurrentOrbixType();
        id = _currentOrbixType.get();
    }
    return static_cast<int>(id.value_or(DEFAULT_ORBIX_TYPE));
}

void GameParams::setCurrentOrbixType(long id) {
    assert(isValidOrbixType(id) && "skin ids run from 1 to 20");
    if (!isValidOrbixType(id)) return;
    _currentOrbixType.set(id);
    saveEncipheredNumber(CURRENT_ORBIX_TYPE_KEY, id);
}

void GameParams::loadOrbixUnlocked() {
    auto stored = readEncipheredNumber(ORBIX_UNLOCKED_KEY);
    _orbixUnlockedKnown = stored.has_value();
    _orbixUnlocked = static_cast<int>(stored.value_or(0));
}

// As with the balance: skins owned this session join the stored mask once it reads.
void GameParams::settleOrbixUnlocked() {
    if (_orbixUnlockedKnown) return;
    auto stored = readEncipheredNumber(ORBIX_UNLOCKED_KEY);
    if (!stored) return;
    _orbixUnlockedKnown = true;
    _orbixUnlocked |= static_cast<int>(*stored);
    markOwnedSkins();
}

void GameParams::markOwnedSkins() {
    for (sShopOrbixType& orbix : _shopOrbixList) {
        if (isOwned(_orbixUnlocked, orbix.id)) orbix.unlocked = true;
    }
}

void GameParams::unlockOrbix(int id) {
    assert(isValidOrbixType(id) && "skin ids run from 1 to 20");
    if (!isValidOrbixType(id)) return;
    settleOrbixUnlocked();
    _orbixUnlocked |= 1 << id;
    if (_orbixUnlockedKnown) saveEncipheredNumber(ORBIX_UNLOCKED_KEY, _orbixUnlocked);
}

void GameParams::saveClassicUndoPrice(int price) {
    _classicUndoPrice = price;
    auto* store = engine::UserDefault::getInstance();
    store->setIntegerForKey(CLASSIC_UNDO_PRICE_KEY, price);
    store->flush();
}

void GameParams::setLife(int life) {
    _life = life;
    saveEncipheredNumber(LIFE_KEY, life);
}

void GameParams::enableShowPowerUps(bool enable) {
    _showPowerUpsEnable = enable;
    auto* store = engine::UserDefault::getInstance();
    store->setBoolForKey(SHOW_POWER_UPS_KEY, enable);
    store->flush();
}

void GameParams::enableAutoFastForward(bool enable) {
    _autoFastForwardEnable = enable;
    auto* store = engine::UserDefault::getInstance();
    store->setBoolForKey(AUTO_FAST_FORWARD_KEY, enable);
    store->flush();
}

void GameParams::enableShowRule(bool enable) {
    _showRuleEnable = enable;
    auto* store = engine::UserDefault::getInstance();
    store->setBoolForKey(SHOW_RULE_KEY, enable);
    store->flush();
}

int GameParams::getWatchVideoAmount() const {
    return DEFAULT_WATCH_VIDEO_AMOUNT + _currentLevel / LEVELS_PER_VIDEO_COIN;
}

float GameParams::calculatePuzzle3StarsPoint(int blocks) {
    if (blocks > SMALL_STAGE_BLOCKS) return BLOCK_TO_3_STAR * static_cast<float>(blocks);
    int m = blocks > 0 ? blocks : 0;
    return SMALL_STAGE_STEP_POINTS * static_cast<float>(m * (m + 1) / 2);
}

float GameParams::calculatePuzzle2StarsPoint(int blocks) {
    return calculatePuzzle3StarsPoint(blocks) * BLOCK_TO_2_STAR / BLOCK_TO_3_STAR;
}

void GameParams::checkIphoneX() {
    checkIphoneX(engine::Director::getInstance()->getVisibleSize());
}

void GameParams::checkIphoneX(const engine::Size& visibleSize) {
    float width = visibleSize.width;
    float height = visibleSize.height;
    if (width <= 0.0f || height <= 0.0f) return;
    if (width / height >= TALL_SCREEN_RATIO || height / width >= TALL_SCREEN_RATIO) _isIphoneX = true;
}

// Enciphered numbers are decimal text; text that is not a number reads as 0.
std::optional<int64_t> GameParams::readEncipheredNumber(const char* key) {
    auto text = SaveLocalDataHelper::getInstance()->readLocalDataWithKey(key, true);
    if (!text) return std::nullopt;
    return std::strtoll(text->c_str(), nullptr, 10);
}

void GameParams::saveEncipheredNumber(const char* key, int64_t value) {
    SaveLocalDataHelper::getInstance()->saveLocalDataWithKey(std::to_string(value), key);
}
