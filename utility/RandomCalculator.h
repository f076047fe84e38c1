// Weighted random choice: an index drawn with probability proportional to its weight.
#pragma once

#include <span>

namespace Utility::RandomCalculator {

// Draws r in [0, sum of the weights] from Engine::Random and returns ChanceIndex(thresholds, r).
int GetFromChances(std::span<const float> thresholds);

// The first index whose running sum of weights exceeds r, or the last index when none does;
// 0 for no weights and for an r that is not >= 0 (a negative or undefined sum).
int ChanceIndex(std::span<const float> thresholds, float r);

}  // namespace Utility::RandomCalculator
