/*
 * Supplies repeatable random numbers from one generator shared by all callers. The same seed and
 * the same order of calls give the same results, so an added or removed draw changes what later
 * calls receive.
 */
#include "engine/base/Random.hpp"

namespace engine {

namespace {

constexpr uint64_t DEFAULT_SEED = 20261222;

// splitmix64 seeds the state; xoshiro256** draws.
struct Generator {
    // Kept only to be reported; it does not follow the draws, so setting it again restarts the
    // sequence from its beginning.
    uint64_t seed = DEFAULT_SEED;
    uint64_t s[4] = {};

    Generator() { reseed(DEFAULT_SEED); }

    void reseed(uint64_t value) {
        seed = value;
        uint64_t x = value;
        for (uint64_t& word : s) {
            // The four words come from different values of x through a one-to-one mix, so they
            // cannot all be 0, a state from which the generator would never leave 0.
            x += 0x9E3779B97F4A7C15ull;
            uint64_t z = x;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            word = z ^ (z >> 31);
        }
    }

    // Needs k from 1 to 63, as a shift by 64 is undefined.
    static uint64_t rotl(uint64_t v, int k) { return (v << k) | (v >> (64 - k)); }

    uint64_t next() {
        uint64_t result = rotl(s[1] * 5, 7) * 9;
        uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = rotl(s[3], 45);
        return result;
    }
};

Generator& generator() {
    static Generator g;
    return g;
}

} // namespace

void setRandomSeed(uint64_t seed) {
    generator().reseed(seed);
}

uint64_t getRandomSeed() {
    return generator().seed;
}

float rand_0_1() {
    // 24 random bits give every float in [0, 1) on an even grid and never 1.
    return static_cast<float>(generator().next() >> 40) * (1.0f / 16777216.0f);
}

int random_int(int a, int b) {
    // A single value or a reversed range gives a without a draw, so the sequence does not advance.
    if (b <= a) return a;
    // Widened first, because b - a can overflow an int; 1 to 6 gives a range of 6.
    uint64_t range = static_cast<uint64_t>(static_cast<int64_t>(b) - a) + 1;
    // Rejection keeps every value equally likely.
    uint64_t limit = UINT64_MAX - UINT64_MAX % range;
    uint64_t r;
    // The limit is a multiple of the range, so each remainder has equally many accepted draws. The
    // range is at most 2^32, so a repeat is very rare.
    do {
        r = generator().next();
    } while (r >= limit);
    return static_cast<int>(a + static_cast<int64_t>(r % range));
}

float random_real(float a, float b) {
    return a + (b - a) * rand_0_1();
}

} // namespace engine
