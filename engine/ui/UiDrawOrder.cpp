// Walks every root canvas depth first (parents before children, siblings in order) and collects
// the graphics with what the tree above passes down to them.
#include "engine/ui/UiDrawOrder.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"

namespace Engine::UI {

namespace {

// Flattens the canvas trees of a world into one sorted list of layers. Build opens a layer for
// each enabled root canvas it finds and starts Visit there, which adds the object's graphics and
// recurses into its children. Matrix, clip and group effect travel by value, so siblings do not
// affect each other. Layers are addressed by index because a nested canvas can grow the vector in
// mid-walk.
struct Walker {
    std::vector<UiDrawLayer>& layers;

    void Visit(GameObject* object, size_t layer, const glm::mat4& matrix, std::optional<Rect> clip,
               CanvasGroup::Effect group, bool isRoot) {
        if (!object->activeSelf()) return;
        // Build has already opened the root's layer, so only canvases further down may open
        // another here.
        if (!isRoot) {
            for (Canvas* c : object->GetComponents<Canvas>()) {
                if (!c->enabled() || !c->overrideSorting) continue;
                layers.push_back(UiDrawLayer{c, c->sortOrder, {}});
                layer = layers.size() - 1;
                break;
            }
        }
        group = CanvasGroup::Apply(object, group);
        for (Graphic* g : object->GetComponents<Graphic>()) {
            if (!g->enabled()) continue;
            layers[layer].items.push_back(UiDrawItem{g, matrix, clip, group.alpha, group.blocksRaycasts});
        }
        // Runs after the object's own graphics were added, so a mask clips its descendants but not
        // itself.
        if (RectMask* mask = object->GetComponent<RectMask>(); mask && mask->enabled()) {
            if (auto* rt = dynamic_cast<RectTransform*>(object->transform())) {
                Rect own = rt->rect();
                // A rotated mask clips to its upright bounding box: a 100 by 100 square turned 45
                // degrees gives about 141 by 141.
                glm::vec2 lo(1e30f), hi(-1e30f);
                for (glm::vec2 corner :
                     {own.min(), own.max(), glm::vec2(own.x, own.yMax()), glm::vec2(own.xMax(), own.y)}) {
                    glm::vec2 s(matrix * glm::vec4(corner, 0, 1));
                    lo = glm::min(lo, s);
                    hi = glm::max(hi, s);
                }
                Rect box = Rect::MinMax(lo, hi);
                clip = clip ? clip->Intersect(box) : box;
            }
        }
        for (Transform* child : object->transform()->children())
            Visit(child->gameObject(), layer, matrix * UiDrawOrder::LocalMatrix(*child), clip, group, false);
    }
};

}  // namespace

// Scale acts first, then rotation, then translation: with scale 2 and position (10, 0), the point
// (5, 0) lands at (20, 0).
glm::mat4 UiDrawOrder::LocalMatrix(const Transform& t) {
    return glm::translate(glm::mat4(1), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
           glm::scale(glm::mat4(1), t.localScale());
}

std::vector<UiDrawLayer> UiDrawOrder::Build(const World& world) {
    std::vector<UiDrawLayer> layers;
    Walker walker{layers};
    for (Canvas* canvas : world.FindObjectsOfType<Canvas>()) {
        if (!canvas->enabled() || !canvas->isRootCanvas()) continue;
        GameObject* object = canvas->gameObject();
        layers.push_back(UiDrawLayer{canvas, canvas->sortOrder, {}});
        // Visit applies the canvas object's own group, so the effect from above is resolved from
        // the parent.
        CanvasGroup::Effect above;
        if (Transform* parent = object->transform()->parent())
            above = CanvasGroup::Resolve(parent->gameObject());
        walker.Visit(object, layers.size() - 1, object->transform()->localToWorldMatrix(), std::nullopt,
                     above, true);
    }
    // Sorting waits until the walks are done, since it would invalidate the layer indices they
    // hold.
    std::stable_sort(layers.begin(), layers.end(),
                     [](const UiDrawLayer& a, const UiDrawLayer& b) { return a.sortOrder < b.sortOrder; });
    return layers;
}

}  // namespace Engine::UI
