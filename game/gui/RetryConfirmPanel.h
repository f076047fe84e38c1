// The question the HUD's Retry asks once moves were made: restart the level, or keep playing.
// Built into the gameplay screen, hidden until the RetryConfirmOnOff flag comes on.
#pragma once

#include "game/gui/ScreenParts.h"

namespace Stackfold {

struct RetryConfirmPanel {
    static constexpr const char* Title = "Restart?";
    static constexpr const char* Question = "Start this level again? The moves you made will be lost.";
    static constexpr const char* RestartLabel = "Restart";
    static constexpr const char* KeepPlayingLabel = "Keep playing";

    // Adds the dimmed card over the whole screen of `parts` and its switch; returns the card's root.
    static Engine::GameObject* Build(const ScreenParts::Root& parts);
};

}  // namespace Stackfold
