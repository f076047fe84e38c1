// Pointer state machine, hover tracking, selection and keyboard routing of the UI.
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputState.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/UiRaycaster.h"

namespace Engine::UI {

namespace {
// One list for the whole process, in order of Awake. It holds Refs, so an entry whose object has
// died can be recognised and dropped.
std::vector<Ref<EventSystem>>& Instances() {
    static std::vector<Ref<EventSystem>> instances;
    return instances;
}

// Climbs from a until it meets an object that b sits under. For two buttons in one panel that is
// the panel; objects in separate hierarchies give null.
GameObject* FindCommonRoot(GameObject* a, GameObject* b) {
    if (!a || !b) return nullptr;
    for (Transform* t = a->transform(); t; t = t->parent())
        if (b->transform()->IsChildOf(t)) return t->gameObject();
    return nullptr;
}
}  // namespace

// Prunes dead entries first, so the last one left is the newest living system.
EventSystem* EventSystem::current() {
    auto& all = Instances();
    std::erase_if(all, [](const Ref<EventSystem>& r) { return !r.Alive(); });
    return all.empty() ? nullptr : all.back().Get();
}

void EventSystem::Awake() {
    Instances().emplace_back(this);
    pointer.eventSystem = this;
}

void EventSystem::OnEnable() {
    // Input's own hook must come first in the phase, so it has taken the frame's events when we read.
    World& world = gameObject()->world();
    InputState::For(world);
    // The hook captures a bare this, so OnDisable must unsubscribe it before the system goes away.
    inputHook = world.AddFrameHook(FramePhase::Input, [this] { ProcessEvents(); });
}

void EventSystem::OnDisable() {
    inputHook.Unsubscribe();
    CancelPointer();
}

void EventSystem::OnDestroy() {
    std::erase_if(Instances(), [this](const Ref<EventSystem>& r) { return !r.Alive() || r.Is(this); });
}

std::vector<RaycastResult> EventSystem::RaycastAll(glm::vec2 screenPoint) const {
    return UiRaycaster::RaycastAll(gameObject()->world(), screenPoint);
}

bool EventSystem::IsPointerOverGameObject(glm::vec2 screenPoint) const {
    return !RaycastAll(screenPoint).empty();
}

bool EventSystem::IsPointerOverGameObject() const {
    return IsPointerOverGameObject(Input::pointerPosition());
}

// A miss still returns a result that carries the position, with a null object, so callers can use
// it without a separate check for hits.
RaycastResult EventSystem::RaycastTop(glm::vec2 position) const {
    auto hits = RaycastAll(position);
    if (hits.empty()) return RaycastResult{nullptr, nullptr, 0, position};
    return hits.front();
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    if (selected.Get() == object) return;
    GameObject* previous = selected.Get();
    // Stored before the handlers run, so they already see the new selection. OnDeselect may itself
    // select something else; the test further down then skips OnSelect for an object that is no
    // longer selected.
    selected = object;
    if (previous)
        ExecuteEvents::Execute<IDeselectHandler>(previous, [](IDeselectHandler& h) { h.OnDeselect(); });
    if (object && selected.Get() == object)
        ExecuteEvents::Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::ProcessEvents() {
    // Handlers may disable us or destroy widgets: look again before each step.
    for (const PointerSample& sample : Input::PointerEventsThisFrame()) {
        if (!isActiveAndEnabled()) return;
        ProcessPointer(sample.phase, sample.position);
    }
    // The wheel is handled once per frame, after the pointer samples and before the keyboard, at
    // the latest pointer position.
    if (glm::vec2 wheel = Input::pointerScrollDelta(); wheel != glm::vec2(0) && isActiveAndEnabled())
        Scroll(Input::pointerPosition(), wheel);
    if (isActiveAndEnabled()) ProcessKeyboard();
}

void EventSystem::ProcessKeyboard() {
    // Each press and each piece of typed text in the order it came: three quick BackSpaces delete
    // three characters, and text typed before Return lands before the edit ends. A handler may
    // move or end the selection: the next event goes to whatever is selected then.
    const std::vector<KeyboardSample> samples = Input::KeyboardEventsThisFrame();
    // Walks a local copy, so the loop does not depend on what handlers do to Input's own list.
    // With nothing selected the rest of the frame's keys are dropped.
    for (const KeyboardSample& sample : samples) {
        GameObject* target = selected.Get();
        if (!target || !isActiveAndEnabled()) return;
        if (!sample.text.empty()) {
            ExecuteEvents::Execute<IKeyboardHandler>(
                target, [&](IKeyboardHandler& h) { h.OnTextInput(sample.text); });
            continue;
        }
        const KeyEvent event{sample.key, true, false, sample.modifiers};
        ExecuteEvents::Execute<IKeyboardHandler>(target, [&](IKeyboardHandler& h) { h.OnKey(event); });
    }
}

void EventSystem::ProcessPointer(PointerPhase phase, glm::vec2 position) {
    switch (phase) {
        case PointerPhase::Down:
            if (pressed) PointerUp(pointer.position);  // a lost release: finish the old press first
            PointerDown(position);
            break;
        case PointerPhase::Move:
            PointerMove(position);
            break;
        case PointerPhase::Up:
            // A release without a press, such as one after a cancel, only updates position and
            // hover.
            if (pressed)
                PointerUp(position);
            else
                PointerMove(position);
            break;
        case PointerPhase::Wheel:
            break;  // Input sums the wheel into the frame's scroll delta
        case PointerPhase::Cancel:
            if (pressed) CancelPointer();  // no click, no drop
            break;
    }
}

// Sends exit and enter only where the hovered chain differs. Moving from button A to button B in
// one panel exits A and enters B, while the panel and everything above it hear nothing.
void EventSystem::UpdateHover(GameObject* target) {
    GameObject* old = pointer.pointerEnter.Get();
    // Old is also null when the hovered object was destroyed. ClearHover then sends exit to the
    // survivors of its chain, and the new target's whole chain is entered afresh.
    if (!target || !old) {
        ClearHover();
        if (!target) return;
    } else if (old == target) {
        return;
    }
    // Read again from pointerEnter, which ClearHover may just have emptied; common is then null
    // and the loop below climbs to the root.
    GameObject* common = FindCommonRoot(pointer.pointerEnter.Get(), target);
    for (Transform* t = old && old != common ? old->transform() : nullptr; t && t->gameObject() != common;
         t = t->parent()) {
        GameObject* o = t->gameObject();
        ExecuteEvents::Execute<IPointerExitHandler>(
            o, [&](IPointerExitHandler& h) { h.OnPointerExit(pointer); });
        std::erase_if(pointer.hovered, [o](const Ref<GameObject>& r) { return r.Is(o); });
    }
    pointer.pointerEnter = target;
    for (Transform* t = target->transform(); t && t->gameObject() != common; t = t->parent()) {
        GameObject* o = t->gameObject();
        ExecuteEvents::Execute<IPointerEnterHandler>(
            o, [&](IPointerEnterHandler& h) { h.OnPointerEnter(pointer); });
        pointer.hovered.emplace_back(o);
    }
}

void EventSystem::ClearHover() {
    // The list is moved out first, so handlers that look at the pointer see nothing hovered and
    // cannot disturb this loop.
    auto hovered = std::move(pointer.hovered);
    pointer.hovered.clear();
    for (auto& ref : hovered)
        if (GameObject* o = ref.Get())
            ExecuteEvents::Execute<IPointerExitHandler>(
                o, [&](IPointerExitHandler& h) { h.OnPointerExit(pointer); });
    pointer.pointerEnter = nullptr;
}

void EventSystem::PointerDown(glm::vec2 position) {
    pointer.delta = position - pointer.position;
    pointer.position = position;
    pointer.pressPosition = position;
    pointer.used = false;
    pointer.eligibleForClick = true;
    pointer.dragging = false;
    // Set again for every press, because the drag target may turn it off below for this press
    // only.
    pointer.useDragThreshold = true;
    pointer.pointerCurrentRaycast = RaycastTop(position);
    pointer.pointerPressRaycast = pointer.pointerCurrentRaycast;
    GameObject* hit = pointer.pointerCurrentRaycast.gameObject.Get();
    // Set even when nothing was hit, so the matching release still goes through PointerUp.
    pressed = true;
    UpdateHover(hit);

    // Pressing anything that does not take the selection clears it (a tap beside an input field).
    if (ExecuteEvents::GetEventHandler<ISelectHandler>(hit) != selected.Get()) SetSelectedGameObject(nullptr);

    // The press belongs to the nearest object that takes pointer-down. If there is none, the
    // nearest click handler gets it, so a widget that handles only clicks still works.
    GameObject* press = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        hit, [&](IPointerDownHandler& h) { h.OnPointerDown(pointer); });
    if (!press) press = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);

    double now = Time::unscaledTime;
    // Measured from press to press, and clickTime moves along each time. With a limit of 0.3,
    // presses at 1.00, 1.25 and 1.50 seconds on one object count 1, 2, 3. Pressing empty space or
    // another object starts again at 1.
    if (press && pointer.lastPress.Is(press) && now - pointer.clickTime < doubleClickTime)
        ++pointer.clickCount;
    else
        pointer.clickCount = 1;
    pointer.clickTime = now;

    pointer.pointerPress = press;
    pointer.rawPointerPress = hit;
    // Looked up apart from the press, so a button inside a scroll view can own the press while the
    // scroll view is the one that would drag.
    pointer.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
    if (GameObject* drag = pointer.pointerDrag.Get())
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(pointer); });
}

void EventSystem::PointerMove(glm::vec2 position) {
    pointer.delta = position - pointer.position;
    pointer.position = position;
    pointer.pointerCurrentRaycast = RaycastTop(position);
    UpdateHover(pointer.pointerCurrentRaycast.gameObject.Get());
    // Hover is updated first, so drag handlers see the current raycast and hovered object.
    if (pressed) ProcessDrag();
}

void EventSystem::ProcessDrag() {
    if (!pointer.pointerDrag.Get()) return;
    if (!pointer.dragging) {
        glm::vec2 moved = pointer.position - pointer.pressPosition;
        // Compares squares to avoid a root. With a threshold of 10, a move of (6, 8) gives 36 + 64
        // = 100 and just starts the drag.
        bool beyond = glm::dot(moved, moved) >= pixelDragThreshold * pixelDragThreshold;
        if (pointer.useDragThreshold && !beyond) return;
        // A begin-drag handler may hand the drag on to another object (a scroll view above it).
        for (int handOffs = 0; handOffs < 8; ++handOffs) {
            GameObject* drag = pointer.pointerDrag.Get();
            if (!drag) break;
            ExecuteEvents::Execute<IBeginDragHandler>(drag,
                                                      [&](IBeginDragHandler& h) { h.OnBeginDrag(pointer); });
            if (pointer.pointerDrag.Is(drag)) break;
        }
        if (!pointer.pointerDrag.Get()) return;
        pointer.dragging = true;
        // A drag is never a click. A press on another object than the dragging one ends now.
        pointer.eligibleForClick = false;
        if (GameObject* press = pointer.pointerPress.Get();
            press && !pointer.pointerPress.Is(pointer.pointerDrag.Get())) {
            ExecuteEvents::Execute<IPointerUpHandler>(press,
                                                      [&](IPointerUpHandler& h) { h.OnPointerUp(pointer); });
            // With the press cleared, PointerUp sends this object neither a second up nor a click,
            // and the next press on it does not count as a double click.
            pointer.pointerPress = nullptr;
            pointer.rawPointerPress = nullptr;
        }
    }
    if (GameObject* drag = pointer.pointerDrag.Get())
        ExecuteEvents::Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(pointer); });
}

// The order is up, click, drop, end-drag, then exits. The drop therefore comes while the drag is
// still marked as active, and pointerDrag stays set until its end-drag has been sent.
void EventSystem::PointerUp(glm::vec2 position) {
    // A release at a new place is first handled as a move, so the raycast, hover and last drag
    // step match the release point. Otherwise the result of the previous event is used.
    if (position != pointer.position) PointerMove(position);
    pressed = false;
    GameObject* hit = pointer.pointerCurrentRaycast.gameObject.Get();
    if (GameObject* press = pointer.pointerPress.Get()) {
        ExecuteEvents::Execute<IPointerUpHandler>(press,
                                                  [&](IPointerUpHandler& h) { h.OnPointerUp(pointer); });
        GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
        // A click needs the press and the release to resolve to the same object, no drag in
        // between, and an object that survived its own up handler.
        if (pointer.pointerPress.Is(clickHandler) && pointer.eligibleForClick && pointer.pointerPress.Get())
            ExecuteEvents::Execute<IPointerClickHandler>(
                press, [&](IPointerClickHandler& h) { h.OnPointerClick(pointer); });
    }
    if (pointer.dragging && pointer.pointerDrag.Get())
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(hit, [&](IDropHandler& h) { h.OnDrop(pointer); });
    // Kept after the press ends, so the next PointerDown can tell whether it hits the same object.
    pointer.lastPress = pointer.pointerPress;
    pointer.eligibleForClick = false;
    pointer.pointerPress = nullptr;
    pointer.rawPointerPress = nullptr;
    if (pointer.dragging)
        if (GameObject* drag = pointer.pointerDrag.Get())
            ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(pointer); });
    pointer.dragging = false;
    pointer.pointerDrag = nullptr;
    // A finger leaves the screen: nothing stays hovered. A mouse hovers again with its next move.
    ClearHover();
}

void EventSystem::Scroll(glm::vec2 position, glm::vec2 wheel) {
    pointer.delta = position - pointer.position;
    pointer.position = position;
    pointer.scrollDelta = wheel;
    pointer.pointerCurrentRaycast = RaycastTop(position);
    GameObject* hit = pointer.pointerCurrentRaycast.gameObject.Get();
    UpdateHover(hit);
    // Goes to the nearest scroll handler above the hit, so the wheel works over the items inside a
    // scroll view too.
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(hit, [&](IScrollHandler& h) { h.OnScroll(pointer); });
    // Cleared so that later pointer events do not carry an old wheel step.
    pointer.scrollDelta = {0, 0};
}

// Ends the gesture with up and end-drag, so widgets can leave their pressed or dragging state, but
// sends no click or drop. The fields are reset only after those calls, since the handlers receive
// the same pointer data.
void EventSystem::CancelPointer() {
    bool tearingDown = gameObject()->IsDestroyPending();  // the widgets go with us: tell them nothing
    if (tearingDown) {
        // Resetting the whole record also wipes the back pointer that Awake set, so it is put
        // back.
        pointer = PointerEventData{};
        pointer.eventSystem = this;
        pressed = false;
        return;
    }
    if (GameObject* press = pointer.pointerPress.Get())
        ExecuteEvents::Execute<IPointerUpHandler>(press,
                                                  [&](IPointerUpHandler& h) { h.OnPointerUp(pointer); });
    if (pointer.dragging)
        if (GameObject* drag = pointer.pointerDrag.Get())
            ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(pointer); });
    pressed = false;
    pointer.dragging = false;
    pointer.eligibleForClick = false;
    pointer.pointerPress = nullptr;
    pointer.rawPointerPress = nullptr;
    pointer.pointerDrag = nullptr;
    ClearHover();
}

}  // namespace Engine::UI
