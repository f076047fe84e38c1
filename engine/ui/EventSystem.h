// Routes the pointer and the keyboard to the UI, one per scene. It reads Engine::Input in the Input
// frame phase, right after Input took the frame's platform events and before any game code runs,
// so the UI has first claim on the pointer. It sends down, up, click, begin-drag, drag, end-drag,
// drop, scroll, enter and exit to the handler interfaces, keeps the selected object (keyboard
// focus), and answers whether the pointer is over UI that blocks rays. Disabling it stops UI input.
#pragma once

#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/platform/PlatformEvents.h"
#include "engine/ui/PointerEventData.h"

namespace Engine::UI {

class EventSystem : public Component {
public:
    // Movement in pixels before a press becomes a drag (and stops being a click).
    float pixelDragThreshold = 10.0f;
    // Two clicks on one object within this many seconds count as a double click.
    float doubleClickTime = 0.3f;

    // The scene's event system (the last one created that still exists), enabled or not.
    static EventSystem* current();

    // Is the pointer (where Input last saw it) over a UI element that blocks rays?
    bool IsPointerOverGameObject() const;
    // The same question for any point in UI space (origin bottom-left, y up).
    bool IsPointerOverGameObject(glm::vec2 screenPoint) const;
    std::vector<RaycastResult> RaycastAll(glm::vec2 screenPoint) const;
    glm::vec2 pointerPosition() const { return pointer.position; }  // as the UI last handled it
    bool isPointerPressed() const { return pressed; }
    const PointerEventData& pointerData() const { return pointer; }

    GameObject* currentSelectedGameObject() const { return selected.Get(); }
    void SetSelectedGameObject(GameObject* object);

    // Handles this frame's input now (the Input frame phase calls it).
    void ProcessEvents();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ProcessPointer(PointerPhase phase, glm::vec2 position);
    void ProcessKeyboard();
    void PointerDown(glm::vec2 position);
    void PointerMove(glm::vec2 position);
    void PointerUp(glm::vec2 position);
    void Scroll(glm::vec2 position, glm::vec2 wheel);
    void ProcessDrag();
    void UpdateHover(GameObject* target);
    void ClearHover();
    RaycastResult RaycastTop(glm::vec2 position) const;
    // Ends a press or drag in progress without a click (the system was disabled).
    void CancelPointer();

    PointerEventData pointer;
    bool pressed = false;
    Ref<GameObject> selected;
    EventSubscription inputHook;
};

}  // namespace Engine::UI
