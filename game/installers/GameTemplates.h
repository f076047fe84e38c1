// Puts every template the game instantiates by configuration name into the template registry:
// the dock, the fly-to-goal effect, the combo praise and the tutorial hand (the board registers
// its own). The Main scene calls it before anything is built.
#pragma once

#include "engine/core/World.h"

namespace VornExtensions::AutoGUI::Attraction {
class GUIAttraction;
}

namespace Stackfold {

void RegisterGameTemplates();
// The burst of goal pictures that flies from the board to a goal widget.
Engine::Template<VornExtensions::AutoGUI::Attraction::GUIAttraction> NodeCollected_UI_VFX_Prefab();

}  // namespace Stackfold
