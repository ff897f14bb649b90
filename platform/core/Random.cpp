/*
 * Draws integers and floats from one generator shared by the whole process, so each draw moves on
 * the sequence the others see, from a random_device seed until InitState or RestoreState sets
 * another state.
 */
#include "platform/core/Random.h"

namespace engine {
namespace {

std::mt19937_64& Generator() {
    static std::mt19937_64 generator{std::random_device{}()};
    return generator;
}

}  // namespace

void Random::InitState(uint64_t seed) {
    Generator().seed(seed);
}

Random::State Random::SaveState() {
    return State{Generator()};
}

void Random::RestoreState(const State& state) {
    Generator() = state.generator;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Rejection-free and identical on every standard library: the
    // distributions of <random> are not specified bit for bit.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // A multiple of span, so that each remainder is equally likely below it. For span 6 the
    // remainder is 3, and the top four draws are taken again.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t x;
    do {
        x = Generator()();
    } while (x >= limit);
    return static_cast<int>(minInclusive + static_cast<int64_t>(x % span));
}

float Random::Value() {
    // The shift leaves 53 bits; the largest, 9007199254740991, gives exactly 1.
    return static_cast<float>(static_cast<double>(Generator()() >> 11) *
                              (1.0 / 9007199254740991.0));
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

}  // namespace engine
