// Pointer holds, ray casts, the drag plane and the input lock.
#include "game/move/PlayerInput.h"

#include "configuration/GameplayConfiguration.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/scene/Camera.h"
#include "engine/signals/SignalBus.h"
#include "engine/ui/EventSystem.h"
#include "game/board/NodeVisual.h"
#include "game/board/Stack.h"
#include "game/move/IGameManager.h"
#include "game/signals/Signals.h"
#include "utility/MathHelper.h"

namespace Stackfold {

// Turns pointer holds into messages on the signal bus. A press that strikes a stack starts a drag,
// which sends a point on the drag plane every frame until the hold is cancelled; a press on a
// node's visual reports the node instead. Injection and enabling may come in either order, so both
// try to connect and the connected flag lets only one succeed. LockInput messages switch the
// actions off and on by priority.
void PlayerInput::DependencyInjection(GameplayConfiguration* gameplay, IGameManager* game,
                                      Engine::SignalBus* bus) {
    gameplayConfiguration = gameplay;
    gameManager = game;
    signalBus = bus;
    input = std::make_unique<InputController>();
    mCam = Engine::Camera::main();
    if (isActiveAndEnabled()) Connect();
}

void PlayerInput::OnEnable() {
    Connect();
}

void PlayerInput::OnDisable() {
    Disconnect();
}

void PlayerInput::Connect() {
    // Without injection there is no input to listen to yet; the injection then makes the
    // connection itself.
    if (!input || connected) return;
    connected = true;
    input->Enable();
    tapPerformed = input->Tap().performed.Subscribe([this](const auto& c) { OnTapPerformed(c); });
    holdStarted = input->Hold().started.Subscribe([this](const auto& c) { OnHoldStarted(c); });
    holdPerformed = input->Hold().performed.Subscribe([this](const auto& c) { OnHoldPerformed(c); });
    holdCanceled = input->Hold().canceled.Subscribe([this](const auto& c) { OnHoldCanceled(c); });
    if (signalBus)
        lockSubscription =
            signalBus->Subscribe<Signals::LockInput>([this](const Signals::LockInput& m) { ToggleInput(m); });
}

void PlayerInput::Disconnect() {
    if (!connected) return;
    connected = false;
    // Disabling cancels a hold in progress, which still ends its drag through OnHoldCanceled.
    input->Disable();
    // The handlers go only after the disable above, since a cancelled hold has to reach
    // OnHoldCanceled first.
    tapPerformed.Unsubscribe();
    holdStarted.Unsubscribe();
    holdPerformed.Unsubscribe();
    holdCanceled.Unsubscribe();
    lockSubscription.Unsubscribe();
    dragIsActive = false;
    holdPending = false;
    StopAllRoutines();
}

glm::vec2 PlayerInput::PointerPosition() const {
    return input->Position().ReadValue<glm::vec2>();
}

bool PlayerInput::IsPointerOverUIObject() const {
    return IsPointerOverUIObject(PointerPosition());
}

// Without an active event system nothing counts as UI, and the press goes through to the board.
bool PlayerInput::IsPointerOverUIObject(glm::vec2 screenPoint) const {
    const Engine::UI::EventSystem* eventSystem = Engine::UI::EventSystem::current();
    return eventSystem && eventSystem->isActiveAndEnabled() &&
           eventSystem->IsPointerOverGameObject(screenPoint);
}

std::optional<Engine::RaycastHit> PlayerInput::GetHit() const {
    return GetHit(PointerPosition());
}

std::optional<Engine::RaycastHit> PlayerInput::GetHit(glm::vec2 screenPoint) const {
    if (!mCam) return std::nullopt;
    const Engine::Ray ray = mCam->ScreenPointToRay(screenPoint);
    // With no configuration the ray tests every layer.
    const std::uint32_t mask = gameplayConfiguration ? gameplayConfiguration->InputMask : 0xFFFFFFFFu;
    return Engine::Physics::Raycast(ray, MaxRayDistance, Engine::LayerMask(mask));
}

glm::vec3 PlayerInput::GetPointOnPlane(const DragPlane& plane) const {
    return GetPointOnPlane(plane, PointerPosition());
}

glm::vec3 PlayerInput::GetPointOnPlane(const DragPlane& plane, glm::vec2 screenPoint) const {
    // Without a camera the answer is the world origin, which a caller cannot tell from a real hit
    // there.
    if (!mCam) return glm::vec3(0.0f);
    const Engine::Ray ray = mCam->ScreenPointToRay(screenPoint);
    // The plane holds the points where dot(normal, p) + distance is 0. A ray from height 10
    // straight down, with normal (0, 1, 0) and plane distance -0.5, has d = -1 and travels -(10 -
    // 0.5) / -1 = 9.5, ending at height 0.5. A ray parallel to the plane would divide by zero, so
    // it yields its own origin.
    const float d = glm::dot(ray.direction, plane.normal);
    const float distance = Utility::MathHelper::Approximately(d, 0.0f)
                               ? 0.0f
                               : -(glm::dot(ray.origin, plane.normal) + plane.distance) / d;
    return ray.origin + ray.direction * distance;
}

void PlayerInput::OnTapPerformed(const Engine::InputAction::CallbackContext&) {
    // A completed tap has no effect of its own; holds drive the game.
}

void PlayerInput::OnHoldStarted(const Engine::InputAction::CallbackContext&) {
    // Marks a press that has not been picked yet, so that a release can tell whether it still has
    // to do it.
    holdPending = true;
}

void PlayerInput::OnHoldPerformed(const Engine::InputAction::CallbackContext& context) {
    holdPending = false;
    // The finger may have moved on since it went down: what it pressed is where it went down.
    Pick(context.startPosition);
}

void PlayerInput::Pick(glm::vec2 pressPoint) {
    // UI comes first: a press on a button must not also grab the stack behind it.
    if (IsPointerOverUIObject(pressPoint)) return;
    const std::optional<Engine::RaycastHit> hit = GetHit(pressPoint);
    if (!hit || !hit->collider) return;
    Engine::GameObject* struck = hit->collider->gameObject();
    if (Stack* stack = struck->GetComponentInParent<Stack>()) {
        // Listeners learn which stack is held before the first drag point arrives.
        signalBus->Fire(Signals::OnHoldPerformed(stack));
        // Set before the routine starts, because its loop ends as soon as the flag is false.
        dragIsActive = true;
        StartRoutine(OnHold());
        return;
    }
    // Only the struck object itself is asked here, not its parents, and a visual without a grid
    // node is ignored.
    if (const NodeVisual* visual = struck->GetComponent<NodeVisual>(); visual && visual->MyGridNode)
        signalBus->Fire(Signals::OnTapNotOnGridNode(visual->MyGridNode));
}

void PlayerInput::SendHold(glm::vec2 screenPoint) {
    // Remembered so that the release can skip a point that was already sent.
    lastHoldPoint = screenPoint;
    signalBus->Fire(Signals::OnHold(GetPointOnPlane(dragPlane, screenPoint)));
}

Engine::Routine PlayerInput::OnHold() {
    while (dragIsActive) {
        SendHold(PointerPosition());
        co_await Engine::NextFrame{};
    }
}

void PlayerInput::OnHoldCanceled(const Engine::InputAction::CallbackContext& context) {
    // A lock also cancels the hold (the action is off by then), and so does a pointer taken away
    // (focus lost, touch cancelled); only a release is the finger's.
    const bool released = context.action && context.action->enabled() && !context.interrupted;
    // Pressed and released before a frame saw the hold: it still was one.
    if (holdPending && released) Pick(context.startPosition);
    holdPending = false;
    // The stack goes where the finger let go, also when that was since the last frame's point.
    if (dragIsActive && released && context.position != lastHoldPoint) SendHold(context.position);
    // Cleared only after the last point is sent. For a quick flick from x 100 to x 140, Pick uses
    // 100, the final point is 140, and the cancel message follows.
    dragIsActive = false;
    StopAllRoutines();
    // Fired even when no drag was going on, so listeners must cope with a cancel that had no
    // stack.
    signalBus->Fire(Signals::OnHoldCanceled(released));
}

void PlayerInput::ToggleInput(const Signals::LockInput& lockInput) {
    // Unlocks count only during Gameplay, while locks pass in any state.
    if (!lockInput.Locked && gameManager && gameManager->GetGameState() != GameState::Gameplay) return;
    const auto stored = lockPriorities.find(lockInput.InputType);
    // An input type without an entry in the table is ignored.
    if (stored == lockPriorities.end()) return;
    // A weaker message cannot override a stronger lock. After a lock of priority 2, an unlock of 1
    // is dropped; an unlock of 2 passes and resets the stored value to 0, so a lock of 1 then
    // works again. Each input type keeps its own value.
    if (lockInput.Priority < stored->second) return;
    stored->second = lockInput.Locked ? lockInput.Priority : 0;
    if (!input) return;
    switch (lockInput.InputType) {
        case InputType::All:
            lockInput.Locked ? input->Disable() : input->Enable();
            break;
        case InputType::Tap:
            lockInput.Locked ? input->Tap().Disable() : input->Tap().Enable();
            break;
        case InputType::Hold:
            lockInput.Locked ? input->Hold().Disable() : input->Hold().Enable();
            break;
    }
}

}  // namespace Stackfold
