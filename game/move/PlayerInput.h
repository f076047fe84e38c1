// Turns the finger (or mouse) into the game's drag messages: a hold that starts on an input stack
// begins a drag (OnHoldPerformed, then OnHold every frame with the point on the drag plane), a hold
// on a board tile reports the node, and every ended hold sends OnHoldCanceled. What is under the
// finger is looked up where it went down; a press released before the hold was seen still counts as
// a hold, and the release sends the finger's last point. It also applies LockInput.
#pragma once

#include <map>
#include <memory>
#include <optional>

#include <glm/glm.hpp>

#include "configuration/vocabulary/InputType.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/input/InputAction.h"
#include "engine/physics/RaycastHit.h"
#include "engine/signals/Subscription.h"
#include "game/move/InputController.h"

namespace Engine {
class Camera;
class SignalBus;
}  // namespace Engine

namespace Stackfold {

class GameplayConfiguration;
class IGameManager;

namespace Signals {
struct LockInput;
}

// The points p with dot(normal, p) + distance = 0.
struct DragPlane {
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    float distance = -1.0f;
};

class PlayerInput : public Engine::Component {
public:
    // Ray casts reach no farther than this.
    static constexpr float MaxRayDistance = 1000.0f;

    // Creates the action set and takes the scene's main camera.
    void DependencyInjection(GameplayConfiguration* gameplayConfiguration, IGameManager* gameManager,
                             Engine::SignalBus* signalBus);

    void ToggleInput(const Signals::LockInput& lockInput);

    // Is the pointer (or a screen point) over an interface element that blocks rays?
    bool IsPointerOverUIObject() const;
    bool IsPointerOverUIObject(glm::vec2 screenPoint) const;
    // The first collider on InputMask under the pointer (or a screen point), or none.
    std::optional<Engine::RaycastHit> GetHit() const;
    std::optional<Engine::RaycastHit> GetHit(glm::vec2 screenPoint) const;
    // Where the ray through the pointer (or a screen point) meets the plane (behind the camera too;
    // the ray's origin when it runs parallel to the plane).
    glm::vec3 GetPointOnPlane(const DragPlane& plane) const;
    glm::vec3 GetPointOnPlane(const DragPlane& plane, glm::vec2 screenPoint) const;

    InputController* Input() const { return input.get(); }
    bool DragIsActive() const { return dragIsActive; }
    int LockPriority(InputType type) const { return lockPriorities.at(type); }
    // The dragged stack's plane: height 1 above the board.
    DragPlane dragPlane;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Connect();
    void Disconnect();
    glm::vec2 PointerPosition() const;
    void OnTapPerformed(const Engine::InputAction::CallbackContext& context);
    void OnHoldStarted(const Engine::InputAction::CallbackContext& context);
    void OnHoldPerformed(const Engine::InputAction::CallbackContext& context);
    void OnHoldCanceled(const Engine::InputAction::CallbackContext& context);
    // What the finger went down on: a stack starts a drag, a tile is reported.
    void Pick(glm::vec2 pressPoint);
    void SendHold(glm::vec2 screenPoint);
    Engine::Routine OnHold();

    GameplayConfiguration* gameplayConfiguration = nullptr;
    IGameManager* gameManager = nullptr;
    Engine::SignalBus* signalBus = nullptr;
    std::unique_ptr<InputController> input;
    Engine::Camera* mCam = nullptr;
    bool dragIsActive = false;
    // A press whose hold has not been performed yet; its release still picks.
    bool holdPending = false;
    // Where the last OnHold was taken, in screen pixels.
    glm::vec2 lastHoldPoint{0.0f};
    std::map<InputType, int> lockPriorities{{InputType::All, 0}, {InputType::Tap, 0}, {InputType::Hold, 0}};

    bool connected = false;
    Engine::EventSubscription tapPerformed;
    Engine::EventSubscription holdStarted;
    Engine::EventSubscription holdPerformed;
    Engine::EventSubscription holdCanceled;
    Engine::Subscription lockSubscription;
};

}  // namespace Stackfold
