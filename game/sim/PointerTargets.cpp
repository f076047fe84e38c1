// Screen points of the board's nodes and of the interface's modules.
#include "game/sim/PointerTargets.h"

#include "engine/core/GameObject.h"
#include "engine/render/scene/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/board/GridNode.h"
#include "game/board/Stack.h"
#include "vorn/auto_gui/modules/GUIModule.h"
#include "vorn/auto_gui/screens/GUIScreen.h"
#include "vorn/auto_gui/screens/ScreenController.h"

namespace Stackfold::PointerTargets {

// Turns things of the game into screen points by projecting world positions through the main
// camera, or by searching the open screens for a module. ScreenOf needs a main camera to exist,
// and NodePoint relies on it.
glm::vec2 ScreenOf(const glm::vec3& world) {
    const glm::vec3 screen = Engine::Camera::main()->WorldToScreenPoint(world);
    return {screen.x, screen.y};
}

glm::vec2 NodePoint(const GridNode& node) {
    // Each counted block adds 0.25 to the height, so a stack of four is aimed at 1.0 above the
    // node.
    const float height = node.Content ? 0.25f * static_cast<float>(node.Content->Count()) : 0.05f;
    return ScreenOf(node.Position + glm::vec3(0, height, 0));
}

std::optional<glm::vec2> ModulePoint(VornExtensions::AutoGUI::ScreenController& screens,
                                     VornExtensions::AutoGUI::Modules::Identity::ID id) {
    for (const auto& screen : screens.OpenedScreens()) {
        if (!screen) continue;
        VornExtensions::AutoGUI::Modules::GUIModule* module = screen->GetModule(id);
        // An inactive module does not end the search; a later screen may show the same id.
        if (!module || !module->gameObject()->activeInHierarchy()) continue;
        if (auto* rect = dynamic_cast<Engine::UI::RectTransform*>(module->transform())) {
            const auto corners = rect->GetWorldCorners();
            // The midpoint of two opposite corners is the centre wherever the pivot lies.
            return (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
        }
        return glm::vec2(module->transform()->position());
    }
    return std::nullopt;
}

}  // namespace Stackfold::PointerTargets
