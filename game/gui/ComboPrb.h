// The combo praise's template: a full-screen UI object holding the "Great!" and "Amazing!" texts,
// both hidden, with the Combo component that plays them. Instantiate it under the game's canvas;
// the text raycasts are off so the praise never blocks a drag.
#pragma once

#include "engine/core/World.h"
#include "game/gui/Combo.h"

namespace Stackfold {

Engine::Template<Combo> ComboPrb();

}  // namespace Stackfold
