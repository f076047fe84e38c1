// Inheritance of canvas group settings down the tree.
#include "engine/ui/CanvasGroup.h"

#include <vector>

#include "engine/core/GameObject.h"

namespace Engine::UI {

// Computes the fade and input gating an object ends up with by folding groups from the root down
// to it, each result feeding the next object.
CanvasGroup::Effect CanvasGroup::Apply(const GameObject* object, Effect inherited) {
    for (CanvasGroup* group : object->GetComponents<CanvasGroup>()) {
        if (!group->enabled()) continue;
        // Drops what came from above, including earlier groups on this same object: with 0.5
        // inherited and 0.8 here, alpha becomes 0.8, not 0.4.
        if (group->ignoreParentGroups) inherited = Effect{};
        inherited.alpha *= group->alpha;
        inherited.interactable = inherited.interactable && group->interactable;
        inherited.blocksRaycasts = inherited.blocksRaycasts && group->blocksRaycasts;
    }
    return inherited;
}

CanvasGroup::Effect CanvasGroup::Resolve(const GameObject* object) {
    std::vector<const GameObject*> chain;
    for (const Transform* t = object->transform(); t; t = t->parent()) chain.push_back(t->gameObject());
    Effect effect;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) effect = Apply(*it, effect);
    return effect;
}

}  // namespace Engine::UI
