// The lose screen's template: a dimmed board under an "Out of moves" card with the retry button.
#pragma once

#include "engine/core/World.h"
#include "vorn/auto_gui/screens/GUIScreen.h"

namespace Stackfold {

Engine::Template<GUIScreen> GameoverLoseScreenPrb();

}  // namespace Stackfold
