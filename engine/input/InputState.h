// The input state of one World behind the static Input face: waiting events, this frame's pointer
// and keys, and the action maps' activity. The World owns it; InputActionMap and Input use it.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace Engine {

class World;

// The World starts each input frame in its input phase through this state's hook. A module that
// reads input in that phase itself (the UI event system) calls InputState::For(world) before adding
// its own hook, so that it runs second.
class InputState {
public:
    static InputState& For(World& world);
    static InputState& Current();

    // Pointer positions in screen pixels. The event takes effect at the start of the next frame.
    void Push(const PlatformEvent& event);
    // Starts a frame: forgets the last frame's downs, ups and text, then applies the waiting events.
    void BeginFrame();
    bool HasPending() const { return !pending.empty(); }

    // Action maps report whether a gesture waits for time to pass (a hold being timed).
    void AddBusySource(std::weak_ptr<std::function<bool()>> source) {
        busySources.push_back(std::move(source));
    }
    bool IsBusy();

    glm::vec2 pointerPosition{0.0f};
    bool pointerHeld = false;
    bool pointerDown = false;
    bool pointerUp = false;
    glm::vec2 scrollDelta{0.0f};
    std::set<Key> keysHeld, keysDown, keysUp;
    KeyModifiers keyModifiers;
    std::string text;
    std::vector<PointerSample> pointerEvents;
    std::vector<KeyboardSample> keyboardEvents;

private:
    void Apply(const PlatformEvent& event);

    std::vector<PlatformEvent> pending;
    std::vector<std::weak_ptr<std::function<bool()>>> busySources;
};

}  // namespace Engine
