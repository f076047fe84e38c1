// What the move asks of the level goals: which of the level's colours no unfinished goal still asks
// for (the dock draws colours by it), and whether a collection is still on its way to a goal (the
// end of a move leaves the outcome to it then). ObjectivesManager implements it.
#pragma once

#include <vector>

#include "configuration/vocabulary/MatColor.h"

namespace Stackfold {

class IObjectivesManager {
public:
    virtual ~IObjectivesManager() = default;

    // The level's available colours with one occurrence of each unfinished goal's colour removed;
    // empty before the goals are created.
    virtual std::vector<MatColor> GetDoneColorsAndNotInGoals() const = 0;
    // True while a fly-to-goal effect has not landed yet; its landing decides the level then.
    virtual bool GoalEffectsInFlight() const = 0;
};

}  // namespace Stackfold
