// Where a finger goes to press a thing of the game, in screen pixels: a world point through the
// main camera, a node of the board (the top of its stack, or its floor), the centre of a UI module
// on an open screen. The scenario runner and the bot send their presses there.
#pragma once

#include <glm/glm.hpp>
#include <optional>

#include "vorn/auto_gui/ID.h"

namespace VornExtensions::AutoGUI {
class ScreenController;
}

namespace Stackfold {

class GridNode;

namespace PointerTargets {

glm::vec2 ScreenOf(const glm::vec3& world);
// The top of the node's stack, or its floor when it holds none.
glm::vec2 NodePoint(const GridNode& node);
// The centre of the active module shown under `id` on an open screen; none when no open screen
// shows it.
std::optional<glm::vec2> ModulePoint(VornExtensions::AutoGUI::ScreenController& screens,
                                     VornExtensions::AutoGUI::Modules::Identity::ID id);

}  // namespace PointerTargets
}  // namespace Stackfold
