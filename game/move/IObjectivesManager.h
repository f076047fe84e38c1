// What the dock asks of the level goals when it draws colours: which of the level's colours no
// unfinished goal still asks for. ObjectivesManager implements it.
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
};

}  // namespace Stackfold
