// Tuning of one booster in the gameplay configuration: the UI button it is published under, its
// kind, the player level from which it can be used (free on that level) and its coin price.
#pragma once

#include "configuration/vocabulary/BoosterType.h"

namespace Stackfold {

struct BoosterParams {
    int UIButtonID = 0;
    Stackfold::BoosterType BoosterType = Stackfold::BoosterType::None;
    int Level = 0;
    int Price = 0;

    bool operator==(const BoosterParams&) const = default;
};

}  // namespace Stackfold
