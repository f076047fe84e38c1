// The order in which the UI is drawn and hit: every active canvas flattened into layers of graphics
// with their screen matrices, clips, alphas and ray blocking. UiRenderer draws the layers front to
// back of the list; the event system hits them in reverse, so what is drawn on top takes the pointer.
#pragma once

#include <optional>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/ui/Rect.h"

namespace Engine {
class World;
class Transform;
}  // namespace Engine

namespace Engine::UI {

class Canvas;
class Graphic;

struct UiDrawItem {
    Graphic* graphic = nullptr;
    glm::mat4 toScreen{1.0f};  // the graphic's local space to screen pixels (y up)
    std::optional<Rect> clip;  // screen space; from the RectMasks above
    float alpha = 1.0f;        // canvas groups above, multiplied
    bool blocksRaycasts = true;
};

struct UiDrawLayer {
    Canvas* canvas = nullptr;
    int sortOrder = 0;
    std::vector<UiDrawItem> items;  // in draw order
};

class UiDrawOrder {
public:
    // Layers sorted by sort order; equal orders keep the order in which canvases were created, and a
    // nested canvas that overrides sorting comes after the canvas it sits in.
    static std::vector<UiDrawLayer> Build(const World& world);
    static glm::mat4 LocalMatrix(const Transform& transform);
};

}  // namespace Engine::UI
