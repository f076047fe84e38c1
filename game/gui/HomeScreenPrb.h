// The home screen's template: the settings gear and the coins at the top, the stars kept and the
// next chest, the scrolling level map in the middle and Play at the bottom. It covers the whole
// screen; no board lies under it.
#pragma once

#include "engine/core/World.h"
#include "vorn/auto_gui/screens/GUIScreen.h"

namespace Stackfold {

Engine::Template<GUIScreen> HomeScreenPrb();

}  // namespace Stackfold
