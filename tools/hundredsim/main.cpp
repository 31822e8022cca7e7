// hundredsim --rounds N --seed S [--aims K] [--assets DIR]
//
// Plays Hundred-balls rounds on the real board and prints, per map and stake, for random valid
// aims and for the best of K fixed aims (K = 32 by default): the mean payout, its standard
// deviation, the least and the most, the return per coin staked, the share of rounds paying less
// than their stake, and the mean hits, breaks and game seconds. Exits with 1 when a map's best
// aim pays nothing (the map is not playable), a payout leaves [0, int((Σ(v + 5) + 20 × blocks)
// ÷ 30) × bet], a round passes 600 s of game time, or a seed gives other hits at another stake;
// 2 on a bad command line.

#include "RoundPlayer.hpp"

#include "board/BaseGame.hpp"
#include "economy/Prices.hpp"
#include "modes/hundred/HundredMaps.hpp"
#include "modes/hundred/HundredRound.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Options {
    int rounds = 200;
    uint64_t seed = 1;
    int aims = 32;
    std::string assets = ORBOLO_SIM_ASSETS;
};

template <typename T>
bool number(std::string_view text, T& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        std::string_view name = argv[i];
        if (i + 1 >= argc) return false;
        std::string_view value = argv[++i];
        bool ok = name == "--rounds"   ? number(value, options.rounds) && options.rounds > 0
                  : name == "--seed"   ? number(value, options.seed)
                  : name == "--aims"   ? number(value, options.aims) && options.aims > 0
                  : name == "--assets" ? (options.assets = std::string(value), true)
                                       : false;
        if (!ok) return false;
    }
    return true;
}

/// The most a round on `map` can pay at bet 1: every block at its highest draw, all broken.
int64_t mostCoins(int map) {
    std::optional<HundredMaps::Map> read = HundredMaps::read(HundredMaps::MAPS[map]);
    int64_t points = 0;
    for (const auto& row : read->values) {
        for (int value : row) {
            if (value > 0) points += value + HundredMaps::HIT_SPREAD + 20;
        }
    }
    return points / 30;
}

struct Summary {
    std::vector<RoundPlayer::Result> rounds;

    double mean(double (*of)(const RoundPlayer::Result&)) const {
        double sum = 0.0;
        for (const auto& round : rounds) sum += of(round);
        return rounds.empty() ? 0.0 : sum / static_cast<double>(rounds.size());
    }
    double deviation() const {
        double average = mean([](const RoundPlayer::Result& r) { return static_cast<double>(r.payout); });
        double sum = 0.0;
        for (const auto& round : rounds) sum += std::pow(static_cast<double>(round.payout) - average, 2.0);
        return rounds.size() < 2 ? 0.0 : std::sqrt(sum / static_cast<double>(rounds.size() - 1));
    }
    void print(const char* policy, int map, int bet) const {
        int64_t stake = Prices::hundredBallsStake(bet);
        int64_t least = rounds.front().payout, most = least;
        int under = 0;
        for (const auto& round : rounds) {
            least = std::min(least, round.payout);
            most = std::max(most, round.payout);
            under += round.payout < stake;
        }
        double average = mean([](const RoundPlayer::Result& r) { return static_cast<double>(r.payout); });
        std::printf("%-7s %3d %3d %8.1f %7.1f %5lld %5lld %6.3f %6.2f %7.1f %6.1f %6.1f\n", policy, map, bet, average,
                    deviation(), static_cast<long long>(least), static_cast<long long>(most),
                    average / static_cast<double>(stake), static_cast<double>(under) / static_cast<double>(rounds.size()),
                    mean([](const RoundPlayer::Result& r) { return static_cast<double>(r.hits); }),
                    mean([](const RoundPlayer::Result& r) { return static_cast<double>(r.breaks); }),
                    mean([](const RoundPlayer::Result& r) { return r.gameSeconds; }));
    }
};

class Simulation {
public:
    Simulation(const Options& options, RoundPlayer& player) : _options(options), _player(player) {}

    /// Plays every map; false when a check failed.
    bool run() {
        std::printf("policy  map bet     mean      sd   min   max return  under    hits breaks   secs\n");
        for (int map = 0; map < HundredMaps::COUNT; ++map) playMap(map);
        std::printf("return per coin staked: random aims %.3f, best fixed aims %.3f (0.5–1.0 wanted)\n",
                    _paid[0] / _staked[0], _paid[1] / _staked[1]);
        return _ok;
    }

private:
    uint64_t roundSeed(int map, int round) const {
        return _options.seed * 1000003u + static_cast<uint64_t>(map) * 10007u + static_cast<uint64_t>(round);
    }

    float fixedAim(int index) const {
        float low = BaseGame::ANGLE_SHOT_MIN, high = BaseGame::ANGLE_SHOT_MAX;
        return low + (high - low) * (static_cast<float>(index) + 0.5f) / static_cast<float>(_options.aims);
    }

    /// The fixed aim that pays most on `map` in one round of the run's seed, and what it paid.
    std::pair<float, int64_t> bestAim(int map) {
        std::pair<float, int64_t> best{fixedAim(0), -1};
        for (int index = 0; index < _options.aims; ++index) {
            RoundPlayer::Result result = check(map, 1, _player.play(map, 1, roundSeed(map, 0), fixedAim(index)));
            if (result.payout > best.second) best = {fixedAim(index), result.payout};
        }
        return best;
    }

    void playMap(int map) {
        auto [aim, paid] = bestAim(map);
        if (paid <= 0) fail("map %d: the best of %d fixed aims pays nothing", map, _options.aims);
        std::mt19937_64 aims(roundSeed(map, 0));
        std::uniform_real_distribution<float> validAim(BaseGame::ANGLE_SHOT_MIN + 0.001f, BaseGame::ANGLE_SHOT_MAX - 0.001f);
        std::vector<float> randomAims;
        for (int round = 0; round < _options.rounds; ++round) randomAims.push_back(validAim(aims));
        for (int policy = 0; policy < 2; ++policy) {
            std::vector<RoundPlayer::Result> firstStake;
            for (int bet : Prices::HUNDRED_BALLS_BETS) {
                Summary summary;
                for (int round = 0; round < _options.rounds; ++round) {
                    float shot = policy == 0 ? randomAims[round] : aim;
                    summary.rounds.push_back(check(map, bet, _player.play(map, bet, roundSeed(map, round), shot)));
                }
                compareStakes(map, bet, firstStake, summary.rounds);
                for (const auto& round : summary.rounds) {
                    _paid[policy] += static_cast<double>(round.payout);
                    _staked[policy] += static_cast<double>(Prices::hundredBallsStake(bet));
                }
                summary.print(policy == 0 ? "random" : "best", map, bet);
            }
        }
    }

    RoundPlayer::Result check(int map, int bet, const RoundPlayer::Result& result) {
        int64_t most = mostCoins(map) * bet;
        if (result.payout < 0 || result.payout > most) fail("map %d bet %d: a payout of %lld leaves [0, %lld]", map, bet,
                                                            static_cast<long long>(result.payout), static_cast<long long>(most));
        if (result.payout != HundredRound::winnings(bet, result.hits, result.breaks)) fail("map %d bet %d: the payout is not the winnings", map, bet);
        if (result.timedOut) fail("map %d bet %d: a round passed %.0f s of game time", map, bet, RoundPlayer::LONGEST_ROUND_SECONDS);
        return result;
    }

    /// The same seeds give the same hits and breaks at every stake.
    void compareStakes(int map, int bet, std::vector<RoundPlayer::Result>& first, const std::vector<RoundPlayer::Result>& rounds) {
        if (first.empty()) {
            first = rounds;
            return;
        }
        for (size_t round = 0; round < rounds.size(); ++round) {
            if (rounds[round].hits != first[round].hits || rounds[round].breaks != first[round].breaks) {
                fail("map %d round %zu: bet %d gives other hits than bet 1", map, round, bet);
            }
        }
    }

    template <typename... Args>
    void fail(const char* format, Args... args) {
        std::fprintf(stderr, "hundredsim: ");
        std::fprintf(stderr, format, args...);
        std::fprintf(stderr, "\n");
        _ok = false;
    }

    const Options& _options;
    RoundPlayer& _player;
    double _paid[2] = {0.0, 0.0};
    double _staked[2] = {0.0, 0.0};
    bool _ok = true;
};

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: hundredsim --rounds N --seed S [--aims K] [--assets DIR]\n");
        return 2;
    }
    RoundPlayer player;
    std::string error;
    if (!player.setUp(options.assets, error)) {
        std::fprintf(stderr, "hundredsim: %s\n", error.c_str());
        return 2;
    }
    return Simulation(options, player).run() ? 0 : 1;
}
