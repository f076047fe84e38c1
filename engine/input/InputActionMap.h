// A named set of input actions processed together once per frame, in the World's update phase
// after the components' Update, so action callbacks see this frame's component state. The game's
// pointer input builds one with a "Position" value and "Tap" and "Hold" buttons.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/input/InputAction.h"

namespace Engine {

// InputActionMap map("Player");
// map.AddAction("Hold", InputActionType::Button, InputBinding::PointerPress, HoldInteraction{0.01f, 0.01f});
// auto sub = map["Hold"].performed.Subscribe([](const InputAction::CallbackContext& c) { ... });
// map.Enable();
class InputActionMap {
public:
    // Belongs to World::Current(). Actions start disabled, like the map.
    explicit InputActionMap(std::string name);
    ~InputActionMap();
    InputActionMap(const InputActionMap&) = delete;
    InputActionMap& operator=(const InputActionMap&) = delete;

    const std::string& name() const { return mapName; }
    InputAction& AddAction(std::string name, InputActionType type, InputBinding binding,
                           InputInteraction interaction = {});
    InputAction* FindAction(std::string_view name) const;
    // Throws std::out_of_range naming the action and the map when there is none.
    InputAction& operator[](std::string_view name) const;
    const std::vector<std::unique_ptr<InputAction>>& actions() const { return actionList; }

    // Enables or disables every action; a single action can be switched on its own afterwards.
    void Enable();
    void Disable();
    bool enabled() const;  // any action enabled

    // One frame: the frame's pointer events to every action in order, then the clock.
    void Process();

private:
    std::string mapName;
    std::vector<std::unique_ptr<InputAction>> actionList;
    EventSubscription frameHook;
    std::shared_ptr<std::function<bool()>> busy;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace Engine
