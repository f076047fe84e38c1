// The static input face and the per-World state behind it.
#include "engine/input/Input.h"

#include <algorithm>
#include <utility>

#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/platform/Screen.h"
#include "engine/render/CameraMath.h"

namespace Engine {
namespace {

// The state of each World. The World's frame hook holds the state itself, so an entry expires
// with its World even when a later World reuses the same address.
std::vector<std::pair<const World*, std::weak_ptr<InputState>>>& Registry() {
    static std::vector<std::pair<const World*, std::weak_ptr<InputState>>> registry;
    return registry;
}

}  // namespace

// ---------------------------------------------------------------- InputState

InputState& InputState::For(World& world) {
    // Expired entries go before the search. A new World can get the address of a dead one, and an
    // entry left from the old World would then match and lock() would give null to dereference.
    auto& registry = Registry();
    std::erase_if(registry, [](auto& entry) { return entry.second.expired(); });
    for (auto& [owner, state] : registry)
        if (owner == &world) return *state.lock();
    // First request for this World: the state is made here and its frame hook added, so the order
    // of first calls to For decides where that hook stands among the World's input hooks.
    auto state = std::make_shared<InputState>();
    // The probe and the registry get only weak references. The frame hook's lambda keeps the one
    // lasting shared reference, so the state goes when the hook does.
    std::weak_ptr<InputState> weak = state;
    world.AddFrameHook(FramePhase::Input, [state] { state->BeginFrame(); }).Release();
    world
        .AddActivityProbe([weak] {
            // Once the state is gone the probe answers "not busy".
            auto alive = weak.lock();
            return alive && alive->IsBusy();
        })
        .Release();
    registry.emplace_back(&world, weak);
    return *state;
}

InputState& InputState::Current() {
    return For(World::Current());
}

void InputState::Push(const PlatformEvent& event) {
    pending.push_back(event);
}

void InputState::BeginFrame() {
    pointerDown = pointerUp = false;
    scrollDelta = glm::vec2(0.0f);
    keysDown.clear();
    keysUp.clear();
    text.clear();
    pointerEvents.clear();
    keyboardEvents.clear();
    std::vector<PlatformEvent> events = std::exchange(pending, {});
    for (const PlatformEvent& event : events) Apply(event);
}

void InputState::Apply(const PlatformEvent& event) {
    if (auto* pointer = std::get_if<PointerEvent>(&event)) {
        PointerPhase phase = pointer->phase;
        if (phase == PointerPhase::Wheel) {
            scrollDelta += pointer->wheelDelta;
            return;
        }
        if (phase == PointerPhase::Cancel) {
            // Nothing held, nothing to take away; the pointer stays where it was last seen.
            if (!pointerHeld) return;
            pointerHeld = false;
            pointerUp = true;
            pointerEvents.push_back({phase, pointerPosition});
            return;
        }
        // A second down without an up (or an up without a down) changes nothing but the position.
        if (phase == PointerPhase::Down && pointerHeld) phase = PointerPhase::Move;
        if (phase == PointerPhase::Up && !pointerHeld) phase = PointerPhase::Move;
        pointerPosition = pointer->position;
        if (phase == PointerPhase::Down) pointerHeld = pointerDown = true;
        if (phase == PointerPhase::Up) {
            pointerHeld = false;
            pointerUp = true;
        }
        pointerEvents.push_back({phase, pointer->position});
    } else if (auto* key = std::get_if<KeyEvent>(&event)) {
        keyModifiers = key->modifiers;
        if (key->repeat) return;
        if (key->down) {
            if (keysHeld.insert(key->key).second) {
                keysDown.insert(key->key);
                keyboardEvents.push_back({key->key, key->modifiers, {}});
            }
        } else if (keysHeld.erase(key->key) > 0) {
            keysUp.insert(key->key);
        }
    } else if (auto* typed = std::get_if<TextInputEvent>(&event)) {
        text += typed->text;
        if (!typed->text.empty()) keyboardEvents.push_back({Key::Unknown, keyModifiers, typed->text});
    } else if (std::holds_alternative<AppPausedEvent>(event)) {
        // A finger or key that goes up while the app is in the background is never reported: let
        // go of everything now, so that no gesture stays pressed forever. The pointer is taken
        // away rather than released: a drag in progress is not a drop where the finger was.
        if (pointerHeld) Apply(PointerEvent{PointerPhase::Cancel, pointerPosition});
        for (Key held : std::set<Key>(keysHeld)) Apply(KeyEvent{held, false});
    }
}

// Waiting events are enough to be busy; otherwise each live source is asked until one says yes.
// Sources whose owner has gone are dropped here, so owners need not deregister.
bool InputState::IsBusy() {
    if (!pending.empty()) return true;
    std::erase_if(busySources, [](auto& source) { return source.expired(); });
    for (auto& source : busySources)
        if (auto busy = source.lock(); busy && (*busy)()) return true;
    return false;
}

// ---------------------------------------------------------------- Input

namespace {
InputState& State() {
    return InputState::Current();
}
}  // namespace

void Input::Feed(const std::vector<PlatformEvent>& events) {
    for (const PlatformEvent& event : events) Feed(event);
}

void Input::Feed(const PlatformEvent& event) {
    if (auto* pointer = std::get_if<PointerEvent>(&event)) {
        // The event is const, so a copy is converted. Screen::height is read now, when the event
        // is fed, and not when the frame applies it.
        PointerEvent converted = *pointer;
        converted.position =
            CameraMath::WindowToScreenPoint(pointer->position, static_cast<float>(Screen::height));
        InputState::Current().Push(PlatformEvent(converted));
        return;
    }
    InputState::Current().Push(event);
}

// The position is queued unconverted, since it already has its origin at the bottom left. The
// event then takes the same path as a platform event.
void Input::InjectPointer(PointerPhase phase, glm::vec2 screenPosition) {
    PointerEvent event;
    event.phase = phase;
    event.position = screenPosition;
    event.source = PointerSource::Injected;
    InputState::Current().Push(PlatformEvent(event));
}

void Input::InjectKey(Key key, bool down) {
    KeyEvent event;
    event.key = key;
    event.down = down;
    InputState::Current().Push(PlatformEvent(event));
}

void Input::InjectText(const std::string& text) {
    TextInputEvent event;
    event.text = text;
    InputState::Current().Push(PlatformEvent(event));
}

glm::vec2 Input::pointerPosition() {
    return State().pointerPosition;
}
bool Input::GetPointer() {
    return State().pointerHeld;
}
bool Input::GetPointerDown() {
    return State().pointerDown;
}
bool Input::GetPointerUp() {
    return State().pointerUp;
}
glm::vec2 Input::pointerScrollDelta() {
    return State().scrollDelta;
}
bool Input::GetKey(Key key) {
    return State().keysHeld.count(key) > 0;
}
bool Input::GetKeyDown(Key key) {
    return State().keysDown.count(key) > 0;
}
bool Input::GetKeyUp(Key key) {
    return State().keysUp.count(key) > 0;
}
KeyModifiers Input::modifiers() {
    return State().keyModifiers;
}
const std::string& Input::inputString() {
    return State().text;
}
const std::vector<PointerSample>& Input::PointerEventsThisFrame() {
    return State().pointerEvents;
}
const std::vector<KeyboardSample>& Input::KeyboardEventsThisFrame() {
    return State().keyboardEvents;
}
bool Input::IsBusy() {
    return InputState::Current().IsBusy();
}

}  // namespace Engine
