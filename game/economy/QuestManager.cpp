/*
 * Keeps the quest table in one shared object and in step with the player's counters. The
 * constructor fills the table; callers then get shared pointers and work with the quests directly.
 * isCanClaim() is the refresh step: it first writes the two worked-out counters to the settings
 * store, then has each quest read its value again, so the writes must stay ahead of the loop.
 */
#include "economy/QuestManager.hpp"

#include "economy/QuestCounters.hpp"
#include "modes/puzzle/PuzzleProgress.hpp"
#include "profile/GameParams.hpp"

#include "engine/io/UserDefault.hpp"

#include <algorithm>

namespace {

// A static inside a function is built on the first call. It is returned by reference because
// getInstance() and destroyInstance() both replace what it holds.
std::unique_ptr<QuestManager>& instance() {
    static std::unique_ptr<QuestManager> manager;
    return manager;
}

std::string counter(QuestCounter which) { return QuestCounters::key(which); }

/// Skins owned besides the first.
int skinsGained() {
    const std::vector<sShopOrbixType>& skins = GameParams::getInstance()->getShopOrbixList();
    auto owned = std::count_if(skins.begin(), skins.end(), [](const sShopOrbixType& skin) { return skin.unlocked; });
    // Five unlocked skins count as 4; with none unlocked, the floor turns -1 into 0.
    return std::max(static_cast<int>(owned) - 1, 0);
}

} // namespace

QuestManager* QuestManager::getInstance() {
    // The constructor is private, so std::make_unique could not call it.
    if (!instance()) instance().reset(new QuestManager());
    return instance().get();
}

// Raw pointers from getInstance() dangle after this, while quests that a caller still shares live
// on.
void QuestManager::destroyInstance() { instance().reset(); }

QuestManager::QuestManager() {
    // Both lists of a quest have the same length and its targets rise: in CLASSIC MODE target 20
    // stands beside 50, and target 50 beside 100. A new stage needs an entry in both.
    auto add = [this](int id, const char* title, const char* description, std::string key, std::vector<int> numbers,
                      std::vector<int> rewards) {
        _items.push_back(std::make_shared<QuestItem>(id, title, description, std::move(key), std::move(numbers),
                                                     std::move(rewards)));
    };
    add(1, "CLASSIC MODE", "Pass level %d!", GameParams::BEST_LEVEL_KEY,
        {20, 50, 100, 200, 500, 1000, 2000, 3000, 5000}, {50, 100, 200, 300, 400, 1000, 2000, 3000, 5000});
    add(2, "LUCKY MAN", "Bet %d coins in 100 Balls Mode", counter(QuestCounter::HUNDRED_BALLS_STAKES),
        {1000, 5000, 10000, 20000, 50000, 100000, 200000, 500000, 1000000},
        {50, 100, 200, 300, 500, 1000, 1500, 3000, 5000});
    add(3, "STARS WAR", "Collect %d stars in Puzzle Mode", counter(QuestCounter::PUZZLE_STARS),
        {10, 30, 60, 150, 250, 500, 1000}, {50, 100, 200, 300, 500, 1000, 2000});
    add(4, "SHOOT 'EM UP", "Shoot %d times in game", counter(QuestCounter::SHOTS),
        {100, 200, 500, 1000, 2000, 5000, 10000, 20000, 50000, 100000, 200000, 500000},
        {50, 100, 200, 300, 500, 1000, 2000, 3000, 4000, 5000, 10000, 20000});
    add(5, "BLOCKS BREAKER", "Break %d blocks!", counter(QuestCounter::BLOCKS_BROKEN),
        {500, 1000, 2000, 5000, 10000, 20000, 50000, 100000, 200000, 500000, 1000000, 2000000},
        {50, 100, 200, 300, 500, 1000, 2000, 3000, 4000, 5000, 10000, 20000});
    add(6, "BALLS COLLECTOR", "Unlock %d balls", counter(QuestCounter::SKINS_UNLOCKED), {2, 4, 7, 10, 13, 16},
        {50, 100, 200, 500, 1000, 2000});
    add(7, "CRAZY SHOOT!", "Got %d crazy shoots!", counter(QuestCounter::CRAZY_SHOTS), {10, 20, 50, 100, 200, 500},
        {50, 100, 200, 500, 1000, 2000});
    add(8, "CLEAN MASTER", "Clear all blocks %d times", counter(QuestCounter::BOARD_CLEARS),
        {5, 10, 20, 50, 100, 200, 500}, {50, 100, 200, 500, 1000, 2000, 5000});
    // The ids jump from 8 to 11, so an id is not a place in the list and getQuestItem() has to
    // search.
    add(11, "USE POWER UPS", "Use %d power-ups", counter(QuestCounter::POWER_UPS_USED),
        {10, 20, 50, 100, 200, 500, 1000}, {50, 100, 200, 500, 1000, 2000, 5000});
}

std::shared_ptr<QuestItem> QuestManager::getQuestItem(int id) const {
    auto found = std::find_if(_items.begin(), _items.end(), [id](const auto& item) { return item->getId() == id; });
    return found == _items.end() ? nullptr : *found;
}

bool QuestManager::isCanClaim() {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setIntegerForKey(QuestCounters::key(QuestCounter::PUZZLE_STARS), getTotalStar());
    store->setIntegerForKey(QuestCounters::key(QuestCounter::SKINS_UNLOCKED), skinsGained());
    store->flush();
    bool claimable = false;
    // There is no early exit, because each quest must reread its counter even after a claimable
    // one is found; the || skips only the check.
    for (const std::shared_ptr<QuestItem>& item : _items) {
        item->UpdateCurrentValue();
        claimable = claimable || item->isCanClaim();
    }
    return claimable;
}

int QuestManager::getTotalStar() { return PuzzleProgress::read().totalStars(); }
