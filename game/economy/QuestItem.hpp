#pragma once

#include <string>
#include <vector>

/// One quest: a run of stages, each a target for one lasting counter of the settings store and a
/// coin reward. `stage` is the number of stages already claimed; it is kept under `claimKey`
/// ("qcp_%d" with the id) and only moves forward, one stage per claim. After the last claim the
/// quest is done for good.
class QuestItem {
public:
    /// The quest `id` watching the integer entry `key`, with one target in `numbers` and one reward
    /// in `rewards` per stage (the lists are the same length). The stage is read from the store;
    /// a damaged one is kept within 0 … number of stages.
    QuestItem(int id, std::string title, std::string description, std::string key, std::vector<int> numbers,
              std::vector<int> rewards);

    /// The settings key of the stage of quest `id`.
    static std::string claimKeyOf(int id);

    /// Reads the counter again: `value` = integer entry `key` (absent = 0).
    void UpdateCurrentValue();
    /// True after the last stage has been claimed.
    bool isDone() const;
    /// True when the stage in progress has reached its target.
    bool isCanClaim() const;
    /// Pays the stage's reward ("quest claim"), reports the claim and moves to the next stage,
    /// stored at once. False, changing nothing, when the quest cannot be claimed.
    bool Claim();

    int getId() const { return _id; }
    const std::string& getTitle() const { return _title; }
    /// The description with the current target in place of "%d"; a quest of one stage shows the
    /// text as it is.
    std::string getDescription() const;
    /// Reward of the stage in progress (of the last stage once done), coins.
    int getRewards() const;
    /// Target of the stage in progress (of the last stage once done).
    int getNumbers() const;
    /// The counter as last read.
    int getValue() const { return _value; }
    /// Number of stages claimed.
    int getStage() const { return _stage; }
    /// Number of stages.
    int getStageCount() const { return static_cast<int>(_numbers.size()); }
    const std::string& getKey() const { return _key; }
    const std::string& getClaimKey() const { return _claimKey; }
    /// How far the counter is towards the current target, 0 … 100 (100 once done).
    float getPercentage() const;

private:
    /// The stage whose numbers are shown: the one in progress, or the last once done.
    int shownStage() const;

    int _id;
    std::string _title;
    std::string _description;
    std::string _key;
    std::string _claimKey;
    std::vector<int> _numbers;
    std::vector<int> _rewards;
    int _value = 0;
    int _stage = 0;
};
