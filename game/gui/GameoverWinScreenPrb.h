// The win screen's template: a dimmed board under a popping "Level complete!" card with three
// stars and the next-level button.
#pragma once

#include "engine/core/World.h"
#include "vorn/auto_gui/screens/GUIScreen.h"

namespace Stackfold {

Engine::Template<GUIScreen> GameoverWinScreenPrb();

}  // namespace Stackfold
