// The template of the tutorial's pointing hand: a glove sprite facing the camera that hovers over
// the point it shows, starting hidden (transparent, switched off). The tutorial manager registers
// it under its name when the template registry does not hold one yet.
#pragma once

#include "engine/core/World.h"

namespace Stackfold {

class TemplateRegistry;
class TutorialHandController;

namespace TutorialHandPrb {

Engine::Template<TutorialHandController> TutorialHandController_Prefab();
// Adds the template unless the registry already has one of that name.
void RegisterIfMissing(TemplateRegistry& registry);

}  // namespace TutorialHandPrb
}  // namespace Stackfold
