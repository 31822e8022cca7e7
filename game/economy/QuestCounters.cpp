/*
 * Reads and raises the quest counters in the settings store; add goes through keep and then
 * flushes.
 */
#include "economy/QuestCounters.hpp"

#include "profile/SaturatingAdd.hpp"

#include "engine/io/UserDefault.hpp"

int QuestCounters::get(QuestCounter counter) {
    return engine::UserDefault::getInstance()->getIntegerForKey(key(counter), 0);
}

void QuestCounters::add(QuestCounter counter, int amount) {
    keep(counter, amount);
    engine::UserDefault::getInstance()->flush();
}

void QuestCounters::keep(QuestCounter counter, int amount) {
    // Reads, sums and writes back, saturating instead of wrapping round.
    engine::UserDefault::getInstance()->setIntegerForKey(key(counter), saturatingAdd(get(counter), amount));
}
