// Frames the board camera for each level from the width of its layout (scaling the background
// with it) and shakes the camera on large merges and bomb blasts, always returning it to the
// pose it had when the level was framed. The level load calls ScaleCamera; the bomb calls CameraShake.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/signals/Subscription.h"

namespace Engine {
class Camera;
class SignalBus;
class Transform;
}  // namespace Engine

namespace Stackfold {

class GameplayConfiguration;
class LevelSO;

namespace Signals {
struct MergeStart;
}

class CameraManager : public Engine::Component {
public:
    // Narrow boards are still framed this wide, so the dock and the goals fit.
    static constexpr float MinOrthoSize = 8.0f;
    static constexpr float ShakeDuration = 0.25f;
    static constexpr float ReturnDuration = 0.05f;

    // Takes the main camera and its first child, the background.
    void DependencyInjection(GameplayConfiguration* gameplayConfiguration, Engine::SignalBus* signalBus);

    void ScaleCamera(const LevelSO& level);
    void CameraShake(float strength);
    void OnMergeStart(const Signals::MergeStart& merge);
    void TestShake() { CameraShake(0.5f); }

    // The shake strength for a merge of nodeCount nodes, or 0 when it is too small to shake.
    float MergeShakeStrength(int nodeCount) const;
    Engine::Camera* MainCamera() const { return mCam; }
    glm::vec3 FramedPosition() const { return camPos; }
    glm::vec3 FramedRotation() const { return camRot; }

    Engine::Transform* BackgroundTR = nullptr;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Subscribe();
    // Ends a running shake (or its return) at once, with the camera back at the rest pose.
    void SettleShake();

    GameplayConfiguration* gameplayConfiguration = nullptr;
    Engine::SignalBus* signalBus = nullptr;
    Engine::Camera* mCam = nullptr;
    glm::vec3 camPos{0.0f};
    // Euler angles in degrees, each in 0 ... 360.
    glm::vec3 camRot{0.0f};
    // From the start of a shake until its return has landed: the camera's pose is then the rest
    // pose plus the shake offset, and must not be taken for the rest pose.
    bool shaking = false;
    Engine::Subscription mergeSubscription;
};

}  // namespace Stackfold
