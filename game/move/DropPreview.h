// The drop preview: while a stack is dragged over a free node, ghost outlines on the node and on
// every node its blocks will unfold onto, at the height where each block will land. The stack
// manager shows it from the same unfold search that the drop runs, and hides it when the drag ends.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace Engine {
class MeshRenderer;
}

namespace Stackfold {

class DropPreview : public Engine::Component {
public:
    static constexpr const char* OutlineMesh = "DropOutline";
    // Just above what the block will land on, so the outline is not hidden in it.
    static constexpr float Lift = 0.03f;

    // One outline per landing place, in world space (the floor of the block that lands there).
    void Show(const std::vector<glm::vec3>& landings);
    void Hide();
    // The outlines on show now, in the order given.
    std::vector<glm::vec3> ShownLandings() const;
    bool IsShown() const { return shown > 0; }

protected:
    void Awake() override;

private:
    Engine::MeshRenderer* Outline(size_t index);

    std::vector<Engine::MeshRenderer*> outlines;
    size_t shown = 0;
};

}  // namespace Stackfold
