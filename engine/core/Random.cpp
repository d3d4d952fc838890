/*
 * Draws all random values from one shared generator, so seeding it fixes the whole sequence of
 * later draws.
 */
#include "engine/core/Random.h"

namespace engine {
namespace {
std::mt19937_64& Gen() {
    // The constant seed makes runs repeat until Seed is called.
    static std::mt19937_64 gen(12345);
    return gen;
}
}  // namespace

void Random::Seed(std::uint64_t seed) { Gen().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends, hence the minus one: Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(Gen());
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    // Closed interval: draw a 24-bit integer over [0, 2^24] inclusive.
    std::uniform_int_distribution<std::uint32_t> d(0, 1u << 24);
    // A float holds every integer up to 2^24 exactly, so t can reach 1.
    float t = static_cast<float>(d(Gen())) / static_cast<float>(1u << 24);
    return minInclusive + (maxInclusive - minInclusive) * t;
}

float Random::Value() { return Range(0.0f, 1.0f); }

std::mt19937_64& Random::Generator() { return Gen(); }

}  // namespace engine
