// The dock's template: the Dock component on the root and a flat tray below the three slots as
// the part that scales in and out. The service installer adds it to the template registry under
// the configuration's DockPrb name; the stack manager's dock factory builds it once.
#pragma once

#include "engine/core/World.h"
#include "game/move/Dock.h"

namespace Stackfold {

Engine::Template<Dock> DockPrb();

}  // namespace Stackfold
