// The pause menu behind the HUD's gear during a level: resume, the settings, the tutorial played
// again, and home. A dimmer keeps the board from being played while it is up.
#pragma once

#include "engine/core/World.h"
#include "vorn/auto_gui/screens/GUIScreen.h"

namespace Stackfold {

Engine::Template<GUIScreen> PausePopupPrb();

}  // namespace Stackfold
