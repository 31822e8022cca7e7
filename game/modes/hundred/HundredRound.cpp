#include "modes/hundred/HundredRound.hpp"

#include "economy/CoinBalance.hpp"
#include "economy/Prices.hpp"
#include "economy/QuestCounters.hpp"
#include "platform/GameServicesHelper.hpp"
#include "profile/GameParams.hpp"
#include "profile/SaveLocalDataHelper.hpp"

#include "engine/io/UserDefault.hpp"

#include <algorithm>
#include <charconv>
#include <vector>

namespace {

constexpr int RECORD_FIELDS = 4;

engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

/// A whole number 0 … the largest int written in digits only; nothing otherwise.
std::optional<int> wholeNumber(std::string_view text) {
    int value = 0;
    if (text.empty()) return std::nullopt;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

/// Puts the record of `progress` in the store's memory; false when it cannot be enciphered.
bool putRecord(const HundredRound::Progress& progress) {
    std::optional<std::string> text = SaveLocalDataHelper::getInstance()->encryptGameData(HundredRound::format(progress));
    if (!text) return false;
    store()->setStringForKey(HundredRound::RECORD_KEY, *text);
    return true;
}

/// The store's memory takes `hits` as the best hit count when it beats the stored one, and the
/// profile when it beats its own (the board raises the profile's as it plays).
void keepBestHit(int hits) {
    GameParams* profile = GameParams::getInstance();
    if (hits > profile->getBestHundredBallsHit()) profile->setBestHundredBallsHit(hits);
    if (hits > store()->getIntegerForKey(GameParams::BEST_HUNDRED_BALLS_HIT_KEY, 0)) {
        store()->setIntegerForKey(GameParams::BEST_HUNDRED_BALLS_HIT_KEY, hits);
    }
}

} // namespace

const char* const HundredRound::HIT_LEADERBOARD = ORBOLO_HUNDRED_BALLS_HIT_LEADERBOARD;

bool HundredRound::isBet(int bet) {
    return std::find(Prices::HUNDRED_BALLS_BETS.begin(), Prices::HUNDRED_BALLS_BETS.end(), bet) !=
           Prices::HUNDRED_BALLS_BETS.end();
}

int64_t HundredRound::coinsFor(int hits, int breaks) {
    double points = breaks * static_cast<double>(GameParams::BLOCK_TO_POINT) + hits * static_cast<double>(GameParams::HIT_TO_POINT);
    return static_cast<int64_t>(points / static_cast<double>(GameParams::COIN_TO_POINT));
}

std::string HundredRound::stakeItem(int bet) { return "100 balls - " + std::to_string(bet); }

bool HundredRound::stake(int bet) {
    if (!isBet(bet)) return false;
    int64_t price = Prices::hundredBallsStake(bet);
    if (!CoinBalance::covers(price)) return false;
    int stakes = QuestCounters::get(QuestCounter::HUNDRED_BALLS_STAKES);
    // The record and the counter wait in memory; the spending's write takes them to disk with it.
    if (!putRecord({bet, false, 0, 0})) return false;
    QuestCounters::keep(QuestCounter::HUNDRED_BALLS_STAKES, static_cast<int>(price));
    if (CoinBalance::spend(price, stakeItem(bet))) return true;
    store()->deleteValueForKey(RECORD_KEY);
    store()->setIntegerForKey(QuestCounters::key(QuestCounter::HUNDRED_BALLS_STAKES), stakes);
    return false;
}

std::optional<HundredRound::Progress> HundredRound::open() {
    if (!store()->hasKey(RECORD_KEY)) return std::nullopt;
    std::optional<std::string> text = SaveLocalDataHelper::getInstance()->readLocalDataWithKey(RECORD_KEY, false);
    return text ? parse(*text) : std::nullopt;
}

void HundredRound::keep(const Progress& progress) {
    if (!open()) return;
    keepBestHit(progress.hits);
    if (putRecord(progress)) store()->flush();
}

std::optional<HundredRound::Settlement> HundredRound::settle(const std::optional<Progress>& latest) {
    std::optional<Progress> stored = open();
    if (!stored) return std::nullopt;
    Settlement settlement;
    settlement.round = latest.value_or(*stored);
    // The stake was taken at the stored bet, whatever the board believes.
    settlement.round.bet = stored->bet;
    const Progress& round = settlement.round;
    store()->deleteValueForKey(RECORD_KEY);
    if (!round.flown) {
        settlement.refunded = true;
        settlement.paid = Prices::hundredBallsStake(round.bet);
        QuestCounters::keep(QuestCounter::HUNDRED_BALLS_STAKES, -static_cast<int>(settlement.paid));
        CoinBalance::earn(settlement.paid, REFUND_ITEM);
    } else {
        settlement.paid = winnings(round.bet, round.hits, round.breaks);
        QuestCounters::keep(QuestCounter::BLOCKS_BROKEN, round.breaks);
        keepBestHit(round.hits);
        CoinBalance::earn(settlement.paid, WINNINGS_ITEM);
        GameServicesHelper::submitHighScore(HIT_LEADERBOARD, round.hits);
    }
    // The earning wrote the store unless the balance itself cannot be stored; the record goes anyway.
    store()->flush();
    return settlement;
}

std::string HundredRound::format(const Progress& progress) {
    return std::to_string(progress.bet) + "," + (progress.flown ? "1" : "0") + "," + std::to_string(progress.hits) +
           "," + std::to_string(progress.breaks);
}

std::optional<HundredRound::Progress> HundredRound::parse(const std::string& text) {
    std::vector<int> numbers;
    std::string_view rest(text);
    for (;;) {
        size_t comma = rest.find(',');
        std::optional<int> number = wholeNumber(rest.substr(0, comma));
        if (!number || numbers.size() == RECORD_FIELDS) return std::nullopt;
        numbers.push_back(*number);
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    if (numbers.size() != RECORD_FIELDS || !isBet(numbers[0]) || numbers[1] > 1) return std::nullopt;
    return Progress{numbers[0], numbers[1] == 1, numbers[2], numbers[3]};
}
