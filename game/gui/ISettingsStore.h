// What the settings popup and the pause menu need of the game flow: the progress whose flags they
// switch, a way to save and apply them, whether a level is being played, and the ways out of it. The game
// flow (GameManager) provides it.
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
    // A switch changed one of the progress's flags: the game applies it (palette, motion).
    virtual void ApplySettings() {}
    // The pause menu's ways out of a level: the home screen, and the tutorial level played again.
    virtual void GoHome() {}
    virtual void ReplayTutorial() {}
};

}  // namespace Stackfold
