// Goal counting and its progress mapping.
#include "game/objectives/Goal.h"

#include <algorithm>

#include "utility/MathHelper.h"

namespace Stackfold {

// Keeps one goal's running count and derives its progress and text from it; Collect changes the
// count first, then refreshes both.
Goal::Goal(const GoalData& goalData, MatColor nc, Engine::Sprite sprite)
    : GoalNodeColor(nc),
      GoalColorIndex(goalData.ColorIndex),
      GoalCount(goalData.ColorCount),
      VfxSprite(sprite) {}

float Goal::ProgressOf(int collected) const {
    // A goal that asks for nothing reads as full, and the division below never sees zero.
    if (GoalCount <= 0) return 1.0f;
    float fraction = static_cast<float>(collected) / static_cast<float>(GoalCount);
    // With 10 asked for, 5 collected gives 0.725 and 12 collected stays at 1.
    return std::clamp(Utility::MathHelper::Remap(fraction, 0.0f, 1.0f, progressMin, progressMax), 0.0f, 1.0f);
}

void Goal::Collect(int nodeCount) {
    ItemCollected.SetValue(ItemCollected.Value() + nodeCount);
    RefreshProgress();
}

void Goal::RefreshProgress() {
    ProgressRP.SetValue(ProgressOf(ItemCollected.Value()));
    ProgressText.SetValue(std::to_string(ItemCollected.Value()) + "/" + std::to_string(GoalCount));
}

}  // namespace Stackfold
