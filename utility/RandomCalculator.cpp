// Weighted random choice over a list of weights.
#include "utility/RandomCalculator.h"

#include "engine/core/Random.h"

namespace Utility::RandomCalculator {

// Adds up the weights and lets ChanceIndex find the slot a draw falls into: with weights 1 and 3,
// a draw of 0.5 gives index 0 and 2 gives index 1.
int GetFromChances(std::span<const float> thresholds) {
    float sum = 0.0f;
    for (float weight : thresholds) sum += weight;
    return ChanceIndex(thresholds, Engine::Random::Range(0.0f, sum));
}

int ChanceIndex(std::span<const float> thresholds, float r) {
    // Written as a negation so that NaN, which fails every comparison, also returns 0.
    if (!(r >= 0.0f)) return 0;
    if (thresholds.empty()) return 0;
    float runningSum = 0.0f;
    for (std::size_t i = 0; i < thresholds.size(); ++i) {
        runningSum += thresholds[i];
        if (r < runningSum) return static_cast<int>(i);
    }
    // Reached when r equals the full sum.
    return static_cast<int>(thresholds.size()) - 1;
}

}  // namespace Utility::RandomCalculator
