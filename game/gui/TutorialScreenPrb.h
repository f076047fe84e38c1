// The tutorial screen's template: the framed banner under the HUD that shows a step's text. It never
// takes the pointer, so the player can do what the banner asks through it.
#pragma once

#include "engine/core/World.h"
#include "vorn/auto_gui/screens/GUIScreen.h"

namespace Stackfold {

Engine::Template<GUIScreen> TutorialScreenPrb();

}  // namespace Stackfold
