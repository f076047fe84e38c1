// Action lookup, enabling, and the per-frame dispatch of pointer events to the actions.
#include "engine/input/InputActionMap.h"

#include <stdexcept>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"

namespace Engine {

// Keeps a named list of actions and drives them from the World that is current at construction.
// The constructor fetches the InputState, gives it a busy check, and adds an update hook that runs
// Process, which passes the frame's samples and then the time to the actions. Both callbacks
// capture this, so they rely on the map staying at one address.
InputActionMap::InputActionMap(std::string name) : mapName(std::move(name)) {
    World& world = World::Current();
    InputState& state = InputState::For(world);
    // The map owns this function and InputState keeps only a weak reference, so the check ends
    // with the map.
    busy = std::make_shared<std::function<bool()>>([this] {
        for (auto& action : actionList)
            if (action->IsTiming()) return true;
        return false;
    });
    state.AddBusySource(busy);
    frameHook = world.AddFrameHook(FramePhase::Update, [this] { Process(); });
}

InputActionMap::~InputActionMap() {
    *alive = false;
}

InputAction& InputActionMap::AddAction(std::string name, InputActionType type, InputBinding binding,
                                       InputInteraction interaction) {
    // Held by pointer, so references handed out earlier stay valid when the list grows.
    actionList.push_back(std::make_unique<InputAction>(std::move(name), type, binding, interaction));
    return *actionList.back();
}

// Exact match; with duplicate names the one added first is found.
InputAction* InputActionMap::FindAction(std::string_view name) const {
    for (auto& action : actionList)
        if (action->name() == name) return action.get();
    return nullptr;
}

InputAction& InputActionMap::operator[](std::string_view name) const {
    if (InputAction* action = FindAction(name)) return *action;
    throw std::out_of_range("No input action '" + std::string(name) + "' in map '" + mapName + "'");
}

void InputActionMap::Enable() {
    for (auto& action : actionList) action->Enable();
}

void InputActionMap::Disable() {
    // Indexed, because a canceled callback may add an action and reallocate the list.
    for (size_t i = 0; i < actionList.size(); ++i) actionList[i]->Disable();
}

bool InputActionMap::enabled() const {
    for (auto& action : actionList)
        if (action->enabled()) return true;
    return false;
}

void InputActionMap::Process() {
    // A callback may destroy the map's owner (and the map) right away: stop at once if it does.
    std::shared_ptr<bool> stillHere = alive;
    // A copy, so the loop does not depend on the World's list while callbacks run.
    std::vector<PointerSample> events = Input::PointerEventsThisFrame();
    // Read once, so all actions see the same time this frame.
    double now = Time::unscaledTime;
    for (const PointerSample& sample : events)
        for (size_t i = 0; i < actionList.size(); ++i) {
            actionList[i]->OnPointer(sample, now);
            if (!*stillHere) return;
        }
    for (size_t i = 0; i < actionList.size(); ++i) {
        actionList[i]->OnTime(now);
        if (!*stillHere) return;
    }
}

}  // namespace Engine
