// The settings popup's template: a dimmed game under a card with the music, sound effects and
// haptics switches, the Done button and the version line.
#pragma once

#include "engine/core/World.h"
#include "vorn/auto_gui/screens/GUIScreen.h"

namespace Stackfold {

Engine::Template<GUIScreen> SettingsPopupPrb();

}  // namespace Stackfold
