#pragma once
// Seedable random numbers with the engine's conventions: Range(min, max) on
// integers excludes max, on floats includes it.
#include <cstdint>
#include <random>

namespace engine {

class Random {
  public:
    static void InitState(uint64_t seed);
    // The generator's whole state, to take its sequence up again from here
    // (a game played again from the same point draws the same numbers). A
    // plain copy: putting it back costs no more than a copy of 2.5 KiB.
    struct State {
        std::mt19937_64 generator;
    };
    static State SaveState();
    static void RestoreState(const State& state);
    // Uniform integer in [minInclusive, maxExclusive); returns minInclusive
    // when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    static float Value();  // [0, 1]
};

}  // namespace engine
