// Listing and destroying an object's direct children. The grid, the stack manager and the log
// panel clear their objects with Vorn_DestroyAllChildren.
#pragma once

#include <vector>

#include "engine/core/Transform.h"

namespace Utility {

// The direct children in hierarchy order. Without includeInactive, inactive children are left out,
// and an inactive parent gives none.
std::vector<Engine::Transform*> Vorn_GetFirstLevelChildren(Engine::Transform* parent, bool includeInactive);

// Destroys the object of every direct child at the end of the frame; until then they are present.
Engine::Transform* Vorn_DestroyAllChildren(Engine::Transform* transform);

// Destroys every direct child, active or not, at once.
Engine::Transform* Vorn_DestroyImmediateAllChildren(Engine::Transform* transform);

}  // namespace Utility
