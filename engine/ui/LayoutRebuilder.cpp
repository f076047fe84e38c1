// The four sweeps of the layout pass and the final position sweep.
#include "engine/ui/LayoutRebuilder.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

namespace {

template <class T>
std::vector<T*> Enabled(GameObject* object) {
    std::vector<T*> found;
    for (T* item : object->GetComponents<T>()) {
        auto* component = dynamic_cast<Component*>(item);
        if (!component || component->enabled()) found.push_back(item);
    }
    return found;
}

// Active objects of the tree, parents before children.
void Collect(Transform* t, std::vector<GameObject*>& out) {
    if (!t->gameObject()->activeSelf()) return;
    out.push_back(t->gameObject());
    for (Transform* child : t->children()) Collect(child, out);
}

void SetLayout(const std::vector<GameObject*>& topDown, bool horizontal) {
    for (GameObject* object : topDown) {
        // A controller of its own size goes before the groups that place its children.
        for (auto* self : Enabled<ILayoutSelfController>(object))
            horizontal ? self->SetLayoutHorizontal() : self->SetLayoutVertical();
        for (auto* controller : Enabled<ILayoutController>(object)) {
            if (dynamic_cast<ILayoutSelfController*>(controller)) continue;
            horizontal ? controller->SetLayoutHorizontal() : controller->SetLayoutVertical();
        }
    }
}

void CalculateInputs(const std::vector<GameObject*>& topDown, bool horizontal) {
    for (auto it = topDown.rbegin(); it != topDown.rend(); ++it)
        for (auto* element : Enabled<ILayoutElement>(*it))
            horizontal ? element->CalculateLayoutInputHorizontal() : element->CalculateLayoutInputVertical();
}

}  // namespace

void LayoutRebuilder::Rebuild(RectTransform* root) {
    std::vector<GameObject*> topDown;
    Collect(root, topDown);
    CalculateInputs(topDown, true);
    SetLayout(topDown, true);
    CalculateInputs(topDown, false);
    SetLayout(topDown, false);
    for (GameObject* object : topDown)
        if (auto* rt = dynamic_cast<RectTransform*>(object->transform())) rt->ApplyPosition();
}

}  // namespace Engine::UI
