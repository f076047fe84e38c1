// Hit testing over the draw order, back to front.
#include "engine/ui/UiRaycaster.h"

#include <glm/mat4x4.hpp>

#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiDrawOrder.h"

namespace Engine::UI {

// Rebuilds the draw order on each call and walks layers and items in reverse, so the hits come out
// top-most first.
std::vector<RaycastResult> UiRaycaster::RaycastAll(const World& world, glm::vec2 screenPoint) {
    std::vector<RaycastResult> hits;
    auto layers = UiDrawOrder::Build(world);
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
        for (auto item = layer->items.rbegin(); item != layer->items.rend(); ++item) {
            if (!item->graphic->raycastTarget || !item->blocksRaycasts) continue;
            // The clip is in screen space, so it is tested against the untransformed point.
            if (item->clip && !item->clip->Contains(screenPoint)) continue;
            // HitTest works in the graphic's local space, so the inverse matrix takes the point
            // back there.
            glm::vec2 local(glm::inverse(item->toScreen) * glm::vec4(screenPoint, 0, 1));
            if (!item->graphic->HitTest(local)) continue;
            hits.push_back(
                RaycastResult{item->graphic->gameObject(), item->graphic, layer->sortOrder, screenPoint});
        }
    }
    return hits;
}

}  // namespace Engine::UI
