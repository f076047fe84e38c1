// Level framing and the camera shake.
#include "game/visuals/CameraManager.h"

#include <algorithm>
#include <cmath>

#include "configuration/GameplayConfiguration.h"
#include "configuration/LevelSO.h"
#include "engine/core/GameObject.h"
#include "engine/render/scene/Camera.h"
#include "engine/signals/SignalBus.h"
#include "engine/tween/Tweens.h"
#include "game/signals/Signals.h"

namespace Stackfold {

namespace {

float Wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    return wrapped;
}

}  // namespace

void CameraManager::DependencyInjection(GameplayConfiguration* gameplay, Engine::SignalBus* bus) {
    gameplayConfiguration = gameplay;
    signalBus = bus;
    mCam = Engine::Camera::main();
    if (mCam && mCam->transform()->childCount() > 0) BackgroundTR = mCam->transform()->GetChild(0);
    if (mCam) {
        camPos = mCam->transform()->position();
        const glm::vec3 euler = mCam->transform()->eulerAngles();
        camRot = {Wrap360(euler.x), Wrap360(euler.y), Wrap360(euler.z)};
    }
    if (isActiveAndEnabled()) Subscribe();
}

void CameraManager::OnEnable() {
    Subscribe();
}

void CameraManager::OnDisable() {
    mergeSubscription.Unsubscribe();
}

void CameraManager::Subscribe() {
    if (!signalBus || mergeSubscription.IsActive()) return;
    mergeSubscription =
        signalBus->Subscribe<Signals::MergeStart>([this](const Signals::MergeStart& m) { OnMergeStart(m); });
}

void CameraManager::ScaleCamera(const LevelSO& level) {
    if (!mCam) return;
    // A retry during a shake frames the next level with the camera still off its rest pose.
    SettleShake();
    const float size = std::max(static_cast<float>(level.LevelGrid.GridSize().x) + 1.5f, MinOrthoSize);
    mCam->orthographicSize = size;
    if (BackgroundTR) BackgroundTR->SetLocalScale(glm::vec3(size));
    Engine::Transform* cam = mCam->transform();
    camPos = cam->position();
    const glm::vec3 euler = cam->eulerAngles();
    camRot = {Wrap360(euler.x), Wrap360(euler.y), Wrap360(euler.z)};
}

float CameraManager::MergeShakeStrength(int nodeCount) const {
    const GameplayConfiguration& config = *gameplayConfiguration;
    if (nodeCount <= config.minMergeShake) return 0.0f;
    const int range = config.maxMergeShake - config.minMergeShake;
    // A configuration with no range between the two thresholds shakes at full strength.
    const float t =
        range > 0
            ? std::clamp(static_cast<float>(nodeCount - config.minMergeShake) / static_cast<float>(range),
                         0.0f, 1.0f)
            : 1.0f;
    return config.CameraShakePower.x + t * (config.CameraShakePower.y - config.CameraShakePower.x);
}

void CameraManager::OnMergeStart(const Signals::MergeStart& merge) {
    if (!gameplayConfiguration || merge.NodeCount <= gameplayConfiguration->minMergeShake) return;
    CameraShake(MergeShakeStrength(merge.NodeCount));
}

void CameraManager::CameraShake(float strength) {
    if (!mCam) return;
    Engine::Transform* cam = mCam->transform();
    const int vibrato = gameplayConfiguration ? gameplayConfiguration->cameraShakeVibrato : 10;
    const float randomness = gameplayConfiguration ? gameplayConfiguration->cameraShakeRandomness : 90.0f;
    // A shake that starts while another runs replaces it; the new one still ends at the framed pose.
    Engine::Tweens::Kill(cam);
    shaking = true;
    Engine::Tweens::ShakeRotation(cam, ShakeDuration, glm::vec3(strength), vibrato, randomness, true);
    Engine::Tweens::ShakePosition(cam, ShakeDuration, glm::vec3(strength), vibrato, randomness, false, true)
        .OnComplete(
            [self = Engine::Ref<CameraManager>(this), cam, backPosition = camPos, backRotation = camRot] {
                Engine::Tweens::Move(cam, backPosition, ReturnDuration).OnComplete([self] {
                    if (self) self->shaking = false;
                });
                Engine::Tweens::Rotate(cam, backRotation, ReturnDuration);
            });
}

void CameraManager::SettleShake() {
    if (!shaking || !mCam) return;
    Engine::Transform* cam = mCam->transform();
    Engine::Tweens::Kill(cam);
    cam->SetPosition(camPos);
    cam->SetEulerAngles(camRot);
    shaking = false;
}

}  // namespace Stackfold
