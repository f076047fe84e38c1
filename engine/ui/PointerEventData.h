// What a pointer event tells its handlers: where the pointer is, where it was pressed, how far it
// moved since the last event, the wheel delta, and which objects take part (pressed, dragged,
// hovered). Positions are screen pixels in UI space (origin bottom-left, y up).
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace Engine::UI {

class Graphic;
class EventSystem;

struct RaycastResult {
    Ref<GameObject> gameObject;
    Graphic* graphic = nullptr;
    int sortOrder = 0;  // of the canvas layer it was drawn in
    glm::vec2 screenPosition{0.0f};
    bool isValid() const { return gameObject.Alive(); }
};

class PointerEventData {
public:
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};
    glm::vec2 pressPosition{0.0f};
    glm::vec2 scrollDelta{0.0f};  // wheel steps, +y away from the user

    Ref<GameObject> pointerEnter;     // the object under the pointer that takes enter/exit
    Ref<GameObject> pointerPress;     // the object that took the press (gets up and click)
    Ref<GameObject> rawPointerPress;  // what was hit at press time, handler or not
    Ref<GameObject> lastPress;
    // The object dragging; a begin-drag handler may hand the drag on by setting this to another.
    Ref<GameObject> pointerDrag;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    std::vector<Ref<GameObject>> hovered;

    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;  // an initialize-potential-drag handler may turn it off
    int clickCount = 0;
    double clickTime = 0;

    bool used = false;
    void Use() { used = true; }
    bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }

    EventSystem* eventSystem = nullptr;
};

}  // namespace Engine::UI
