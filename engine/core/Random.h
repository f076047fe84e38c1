// The engine's one global random generator: game code draws from it, tests and bots seed it.
// Unseeded, it starts from the clock. The mapping from raw draws to ranges is our own, so a seed
// gives the same sequence on every platform and standard library.
#pragma once

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>

namespace Engine {

class Random {
public:
    static void Seed(std::uint32_t seed);

    // Uniform over minInclusive ... maxExclusive - 1; minInclusive when the two are equal.
    // With maxExclusive < minInclusive the range runs downwards: maxExclusive + 1 ... minInclusive.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform over [min, max], both ends included.
    static float Range(float minInclusive, float maxInclusive);
    // Uniform over [0, 1], both ends included.
    static float Value();

    static glm::vec3 InsideUnitSphere();
    static glm::vec2 InsideUnitCircle();
    static glm::vec3 OnUnitSphere();

    // One raw 32-bit draw; every other operation is built on these.
    static std::uint32_t NextUInt();

    // Runs lookAhead, then puts the generator back where it was: a preview of a random choice
    // draws what the real choice will draw, and the sequence after it stays as it was.
    static void WithoutAdvancing(const std::function<void()>& lookAhead);
};

}  // namespace Engine
