// What the settings popup needs of the game flow: the progress whose flags it switches, a way to
// save it, and whether a level is being played. The game flow (GameManager) provides it.
#pragma once

#include "configuration/vocabulary/GameState.h"
#include "utility/PlayerProgress.h"

namespace Stackfold {

class ISettingsStore {
public:
    virtual ~ISettingsStore() = default;
    virtual Utility::PlayerProgress& MutableProgress() = 0;
    virtual void UpdateProgress() = 0;
    virtual GameState GetGameState() const = 0;
};

}  // namespace Stackfold
