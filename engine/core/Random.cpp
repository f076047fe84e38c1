// The global generator behind Engine::Random: a Mersenne Twister (its raw output is fixed by the
// C++ standard) with our own unbiased range mapping, seeded from the clock until someone seeds it.
#include "engine/core/Random.h"

#include <chrono>
#include <cmath>
#include <random>

namespace Engine {
namespace {

std::mt19937& Generator() {
    static std::mt19937 generator(
        static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    return generator;
}

// Uniform over 0 ... span - 1 for span >= 1, without modulo bias.
std::uint32_t Below(std::uint64_t span) {
    const std::uint64_t total = std::uint64_t{1} << 32;
    const std::uint64_t limit = total - total % span;
    std::uint64_t draw;
    do {
        draw = Random::NextUInt();
    } while (draw >= limit);
    return static_cast<std::uint32_t>(draw % span);
}

}  // namespace

void Random::Seed(std::uint32_t seed) {
    Generator().seed(seed);
}

std::uint32_t Random::NextUInt() {
    return static_cast<std::uint32_t>(Generator()());
}

void Random::WithoutAdvancing(const std::function<void()>& lookAhead) {
    const std::mt19937 saved = Generator();
    try {
        lookAhead();
    } catch (...) {
        Generator() = saved;
        throw;
    }
    Generator() = saved;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (minInclusive == maxExclusive) return minInclusive;
    const auto low = static_cast<std::int64_t>(minInclusive);
    const auto high = static_cast<std::int64_t>(maxExclusive);
    if (low < high) return static_cast<int>(low + Below(static_cast<std::uint64_t>(high - low)));
    return static_cast<int>(low - Below(static_cast<std::uint64_t>(low - high)));
}

float Random::Value() {
    // Dividing by 2^32 - 1 reaches both 0 and 1.
    return static_cast<float>(static_cast<double>(NextUInt()) / 4294967295.0);
}

float Random::Range(float minInclusive, float maxInclusive) {
    const double u = static_cast<double>(NextUInt()) / 4294967295.0;
    // In double the end points come out exact, and rounding to float keeps the result in range.
    const double low = minInclusive;
    const double high = maxInclusive;
    return static_cast<float>(low + (high - low) * u);
}

glm::vec2 Random::InsideUnitCircle() {
    for (;;) {
        const glm::vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

glm::vec3 Random::InsideUnitSphere() {
    for (;;) {
        const glm::vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

glm::vec3 Random::OnUnitSphere() {
    for (;;) {
        const glm::vec3 p = InsideUnitSphere();
        const float lengthSquared = glm::dot(p, p);
        // Points too near the centre have no reliable direction.
        if (lengthSquared > 1e-6f) return p / std::sqrt(lengthSquared);
    }
}

}  // namespace Engine
