// Which UI graphics lie under a screen point, top-most first: later canvases and later siblings
// are on top; only graphics that are ray targets, inside their clip and not under a canvas group
// that stops rays count. The event system and the game's "is the pointer over the UI" test use it.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/PointerEventData.h"

namespace Engine {
class World;
}

namespace Engine::UI {

struct UiRaycaster {
    static std::vector<RaycastResult> RaycastAll(const World& world, glm::vec2 screenPoint);
};

}  // namespace Engine::UI
