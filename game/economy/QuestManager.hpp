#pragma once

#include "economy/QuestItem.hpp"

#include <memory>
#include <vector>

/// The nine quests, in the order the quest page shows them, and whether any can be claimed. The
/// process-wide manager builds them on first use, each reading its stage from the settings store.
/// Two counters are worked out here rather than raised where things happen: the Puzzle stars
/// ("psc", from the Puzzle progress file) and the skins owned besides the first ("buc").
class QuestManager {
public:
    /// The shared manager; the first call builds the quests.
    static QuestManager* getInstance();
    /// Drops the manager, so that the next `getInstance()` reads the stages again (tests, and a
    /// changed settings store).
    static void destroyInstance();

    /// The quests in table order (the list is a copy; the quests are shared).
    std::vector<std::shared_ptr<QuestItem>> getQuestItems() const { return _items; }
    /// The quest `id`, or null.
    std::shared_ptr<QuestItem> getQuestItem(int id) const;
    /// Stores "psc" and "buc" afresh, reads every quest's counter again, and answers whether at
    /// least one quest can be claimed.
    bool isCanClaim();
    /// Stars over all Puzzle stages, from the Puzzle progress file (0 when it is missing or empty).
    static int getTotalStar();

private:
    QuestManager();

    std::vector<std::shared_ptr<QuestItem>> _items;
};
