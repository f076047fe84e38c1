// Puts every template the game instantiates by configuration name into a template registry: the
// board's pieces and effects with their materials, the dock, the fly-to-goal effect and the tutorial
// hand. The Main scene fills its registry with it before anything is built.
#pragma once

#include "engine/core/World.h"

namespace VornExtensions::AutoGUI::Attraction {
class GUIAttraction;
}

namespace Stackfold {

class TemplateRegistry;

void RegisterGameTemplates(TemplateRegistry& registry);
// The burst of goal pictures that flies from the board to a goal widget.
Engine::Template<VornExtensions::AutoGUI::Attraction::GUIAttraction> NodeCollected_UI_VFX_Prefab();

}  // namespace Stackfold
