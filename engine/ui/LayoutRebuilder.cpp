// The four sweeps of the layout pass, the final position sweep, and the fingerprint of what they read.
#include "engine/ui/LayoutRebuilder.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

namespace {

// Calls visit(T*) for each enabled T on the object.
template <class T, class F>
void ForEachEnabled(GameObject* object, F&& visit) {
    object->ForEachComponent<T>([&](T* item, Component* component) {
        if (component->enabled()) visit(item, component);
    });
}

// Active objects of the tree, parents before children.
void Collect(Transform* t, std::vector<GameObject*>& out) {
    // Testing activeSelf is enough because the recursion reaches a child only through active
    // parents, so an inactive object drops its whole subtree. Ancestors of the starting transform
    // are not consulted.
    if (!t->gameObject()->activeSelf()) return;
    out.push_back(t->gameObject());
    for (Transform* child : t->children()) Collect(child, out);
}

// Compares Component pointers, which identify the same component whichever interface it was found
// through.
bool IsSelfController(GameObject* object, const Component* component) {
    bool found = false;
    object->ForEachComponent<ILayoutSelfController>(
        [&](ILayoutSelfController*, Component* self) { found |= self == component; });
    return found;
}

// Walking parents first means a parent's controllers have sized a child before that child's own
// controllers run.
void SetLayout(const std::vector<GameObject*>& topDown, bool horizontal) {
    for (GameObject* object : topDown) {
        // A controller of its own size goes before the groups that place its children.
        ForEachEnabled<ILayoutSelfController>(object, [&](ILayoutSelfController* self, Component*) {
            horizontal ? self->SetLayoutHorizontal() : self->SetLayoutVertical();
        });
        ForEachEnabled<ILayoutController>(object, [&](ILayoutController* controller, Component* component) {
            // A self controller is also an ILayoutController, so without this test it would run a
            // second time in the same sweep.
            if (IsSelfController(object, component)) return;
            horizontal ? controller->SetLayoutHorizontal() : controller->SetLayoutVertical();
        });
    }
}

void CalculateInputs(const std::vector<GameObject*>& topDown, bool horizontal) {
    // Reverses the parents-first list, so children have computed their inputs before a parent's
    // elements run.
    for (auto it = topDown.rbegin(); it != topDown.rend(); ++it)
        ForEachEnabled<ILayoutElement>(*it, [&](ILayoutElement* element, Component*) {
            horizontal ? element->CalculateLayoutInputHorizontal() : element->CalculateLayoutInputVertical();
        });
}

void AddTransform(LayoutFingerprint& f, GameObject* object) {
    const Transform* t = object->transform();
    f.Add(object);
    // Separates trees that list the same objects in the same order: a chain A-B-C adds the counts
    // 1, 1, 0, while A with two children adds 2, 0, 0.
    f.Add(t->childCount());
    const glm::vec3 p = t->localPosition(), s = t->localScale();
    for (float v : {p.x, p.y, p.z, s.x, s.y, s.z}) f.Add(v);
    if (auto* rt = dynamic_cast<const RectTransform*>(t)) {
        for (glm::vec2 v :
             {rt->anchorMin(), rt->anchorMax(), rt->pivot(), rt->sizeDelta(), rt->anchoredPosition()}) {
            f.Add(v.x);
            f.Add(v.y);
        }
    }
}

}  // namespace

void LayoutRebuilder::Rebuild(RectTransform* root) {
    std::vector<GameObject*> topDown;
    Collect(root, topDown);
    CalculateInputs(topDown, true);
    SetLayout(topDown, true);
    // Heights are gathered only after the widths are set, because wrapped text needs its final
    // width to know its height.
    CalculateInputs(topDown, false);
    SetLayout(topDown, false);
    // Sizes are final by now, and parents come first, so each position is worked out from a parent
    // rectangle that no longer changes in this pass.
    for (GameObject* object : topDown)
        if (auto* rt = dynamic_cast<RectTransform*>(object->transform())) rt->ApplyPosition();
}

std::uint64_t LayoutRebuilder::Fingerprint(RectTransform* root) {
    std::vector<GameObject*> topDown;
    // Uses the same walk as Rebuild, so activating, hiding or reordering objects changes the
    // number.
    Collect(root, topDown);
    LayoutFingerprint f;
    for (GameObject* object : topDown) {
        AddTransform(f, object);
        object->ForEachComponent<ILayoutElement>([&](ILayoutElement* element, Component* component) {
            // Disabled components are visited here too; the flag goes in ahead of their inputs, so
            // toggling one alters the fingerprint.
            f.Add(component->enabled());
            element->AddLayoutInputs(f);
        });
        object->ForEachComponent<ILayoutController>([&](ILayoutController* controller, Component* component) {
            f.Add(component->enabled());
            controller->AddLayoutInputs(f);
        });
    }
    return f.Value();
}

}  // namespace Engine::UI
