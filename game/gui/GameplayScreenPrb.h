// The gameplay screen's template: the HUD at the top (retry, level, coins, moves and up to four
// goals), the booster buttons at the bottom and the bomb help panel over them. The middle of the
// screen is left clear so the board and the dock under it stay visible and playable.
#pragma once

#include "engine/core/World.h"
#include "vorn/auto_gui/screens/GUIScreen.h"

namespace Stackfold {

Engine::Template<GUIScreen> GameplayScreenPrb();

}  // namespace Stackfold
