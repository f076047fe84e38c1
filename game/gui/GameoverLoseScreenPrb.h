// The lose screen's template: a dimmed board under a card that says why the level was lost
// ("Out of moves" or "Board full") with the retry button.
#pragma once

#include "engine/core/World.h"
#include "vorn/auto_gui/screens/GUIScreen.h"

namespace Stackfold {

Engine::Template<GUIScreen> GameoverLoseScreenPrb();

}  // namespace Stackfold
