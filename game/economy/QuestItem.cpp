/*
 * Tracks one quest through its stages. The counter is copied from the settings store only by
 * UpdateCurrentValue, so claims and progress judge the last reading, and before the first one they
 * see 0. A claim pays the reward, moves the stage on and writes it to the store.
 */
#include "economy/QuestItem.hpp"

#include "economy/CoinBalance.hpp"
#include "platform/GoogleAnalyticsHelper.hpp"

#include "engine/io/UserDefault.hpp"

#include <algorithm>

namespace {

constexpr const char* CLAIM_ITEM = "quest claim";

// `format` with its first "%d" replaced by `number`.
std::string formatted(std::string format, int number) {
    std::size_t at = format.find("%d");
    if (at != std::string::npos) format.replace(at, 2, std::to_string(number));
    return format;
}

} // namespace

QuestItem::QuestItem(int id, std::string title, std::string description, std::string key, std::vector<int> numbers,
                     std::vector<int> rewards)
    : _id(id), _title(std::move(title)), _description(std::move(description)), _key(std::move(key)),
      _claimKey(claimKeyOf(id)), _numbers(std::move(numbers)), _rewards(std::move(rewards)) {
    // A damaged stage would index past the lists.
    int stored = engine::UserDefault::getInstance()->getIntegerForKey(_claimKey, 0);
    _stage = std::clamp(stored, 0, getStageCount());
}

std::string QuestItem::claimKeyOf(int id) { return "qcp_" + std::to_string(id); }

void QuestItem::UpdateCurrentValue() { _value = engine::UserDefault::getInstance()->getIntegerForKey(_key, 0); }

bool QuestItem::isDone() const { return _stage >= getStageCount(); }

// isDone is tested first because _stage equals the list's size once done, and indexing there would
// be out of bounds.
bool QuestItem::isCanClaim() const { return !isDone() && _value >= _numbers[_stage]; }

bool QuestItem::Claim() {
    if (!isCanClaim()) return false;
    // Sent before the stage moves on and counted from 1: quest 3 on its first stage sends "3_1".
    GoogleAnalyticsHelper::sendEvent("quest", "claim", std::to_string(_id) + "_" + std::to_string(_stage + 1), 1);
    CoinBalance::earn(_rewards[_stage], CLAIM_ITEM);
    ++_stage;
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setIntegerForKey(_claimKey, _stage);
    store->flush();
    return true;
}

// An empty list gives -1, so getRewards and getNumbers check for one first.
int QuestItem::shownStage() const { return std::min(_stage, getStageCount() - 1); }

std::string QuestItem::getDescription() const {
    if (getStageCount() < 2) return _description;
    return formatted(_description, getNumbers());
}

int QuestItem::getRewards() const { return _numbers.empty() ? 0 : _rewards[shownStage()]; }

int QuestItem::getNumbers() const { return _numbers.empty() ? 0 : _numbers[shownStage()]; }

float QuestItem::getPercentage() const {
    if (isDone()) return 100.0f;
    int target = _numbers[_stage];
    if (target <= 0) return 100.0f;
    // Cast before multiplying, so a large counter cannot overflow int; 30 of 40 gives 75.
    return std::clamp(static_cast<float>(_value) * 100.0f / static_cast<float>(target), 0.0f, 100.0f);
}
