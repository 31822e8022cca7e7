#pragma once

#include <cstdint>

namespace engine {

/// The one random source of the program. Every random choice of the game goes
/// through these functions, so a run is replayed exactly by setting the same seed.
/// The generator and its mappings are our own, so results are the same on every
/// platform and standard library.

/// Restarts the sequence from `seed`.
void setRandomSeed(uint64_t seed);
/// The seed last set (a fixed default when none was set).
uint64_t getRandomSeed();
/// A uniformly distributed real in [0, 1).
float rand_0_1();
/// A uniformly distributed integer in [a, b], both included; `a` when b < a.
int random_int(int a, int b);
/// A uniformly distributed real in [a, b).
float random_real(float a, float b);

} // namespace engine
