// One goal of a level definition: which colour (or boxes, or any colour) and how many. The first
// goal decides the kind of level: a box or any-colour goal makes a one-goal level.
#pragma once

namespace Stackfold {

struct GoalData {
    static constexpr int BoxGoal = -2;
    static constexpr int AnyColorGoal = -1;
    // The game screen has four goal widgets.
    static constexpr int MaxGoals = 4;

    // BoxGoal, AnyColorGoal, or an index into the level's available colours (LevelSO::GetColor).
    int ColorIndex = 0;
    // How many blocks (or boxes) the goal asks for.
    int ColorCount = 0;

    bool operator==(const GoalData&) const = default;
};

}  // namespace Stackfold
