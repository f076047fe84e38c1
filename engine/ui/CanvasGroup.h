// Fades and gates a whole subtree: alpha multiplies down the tree, interactable and blocksRaycasts
// are and-ed with every group above, unless a group ignores its parents. Screens fade with it.
#pragma once

#include "engine/core/Component.h"

namespace Engine {
class GameObject;
}

namespace Engine::UI {

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // What the groups on this object and above it add up to.
    struct Effect {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect Resolve(const GameObject* object);
    // Folds the enabled groups of one object into what its parent passed down.
    static Effect Apply(const GameObject* object, Effect inherited);
};

}  // namespace Engine::UI
