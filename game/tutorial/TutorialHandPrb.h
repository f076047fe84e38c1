// The template of the tutorial's pointing hand: a glove sprite facing the camera that hovers over
// the point it shows, starting hidden (transparent, switched off). The tutorial manager registers
// it with the game's other templates.
#pragma once

#include "engine/core/World.h"

namespace Stackfold {

class TutorialHandController;

namespace TutorialHandPrb {

Engine::Template<TutorialHandController> TutorialHandController_Prefab();

}  // namespace TutorialHandPrb
}  // namespace Stackfold
