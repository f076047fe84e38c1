// Frames the board camera for each level: the board and the dock fill the part of the screen that
// the HUD, the tutorial banner and the booster area leave (scaling the background with the view),
// however small the board, and again whenever the screen or its safe area changes (a phone
// turned); and shakes the camera on large merges and bomb blasts, always returning it to the pose
// it had when the level was framed. The level load calls ScaleCamera; the bomb calls CameraShake.
#pragma once

#include <functional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/render/PixelRect.h"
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
    // A floor only for a degenerate free part (the dock alone already needs more): boards of any
    // size fill what they have.
    static constexpr float MinOrthoSize = 2.0f;
    // Room kept free around the board and the dock, in world units.
    static constexpr float FrameMargin = 0.35f;
    // The tallest stacks that a board or the dock holds, in world units above the board.
    static constexpr float StackHeightAllowance = 1.6f;
    // Half the dock's extent around its centre (the tray and the stacks on it).
    static constexpr glm::vec2 DockHalfExtent{2.4f, 0.85f};
    static constexpr float ShakeDuration = 0.25f;
    static constexpr float ReturnDuration = 0.05f;

    // Takes the main camera and its first child, the background.
    void DependencyInjection(GameplayConfiguration* gameplayConfiguration, Engine::SignalBus* signalBus);

    // Sizes and moves the camera so that the level's board and the dock fit in the screen's free
    // part; levelNumber tells whether a tutorial banner takes its room above the board.
    void ScaleCamera(const LevelSO& level, int levelNumber = -1);
    void CameraShake(float strength);
    void OnMergeStart(const Signals::MergeStart& merge);
    void TestShake() { CameraShake(0.5f); }

    // The shake strength for a merge of nodeCount nodes, or 0 when it is too small to shake.
    float MergeShakeStrength(int nodeCount) const;
    Engine::Camera* MainCamera() const { return mCam; }
    glm::vec3 FramedPosition() const { return camPos; }
    glm::vec3 FramedRotation() const { return camRot; }

    Engine::Transform* BackgroundTR = nullptr;

    // The part of the screen that the interface leaves to the board and the dock, with or without
    // the tutorial banner: (left, bottom, right, top) in pixels, x right from the left edge and y
    // up from the bottom. The scene hands in the HUD's; without one the whole screen is free.
    using FreeAreaSource =
        std::function<glm::vec4(glm::vec2 screenSize, const Engine::PixelRect& safeArea, bool withBanner)>;
    FreeAreaSource FreeArea;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // A turned phone or a resized window frames the level again.
    void LateUpdate() override;

private:
    void Subscribe();
    // Ends a running shake (or its return) at once, with the camera back at the rest pose.
    void SettleShake();
    // The corners of what must be seen: the board and the dock, from the floor to the tallest stacks.
    std::vector<glm::vec3> FramedPoints(glm::ivec2 gridSize) const;
    void Frame(glm::ivec2 gridSize, bool banner);

    GameplayConfiguration* gameplayConfiguration = nullptr;
    Engine::SignalBus* signalBus = nullptr;
    Engine::Camera* mCam = nullptr;
    glm::vec3 camPos{0.0f};
    // Euler angles in degrees, each in 0 ... 360.
    glm::vec3 camRot{0.0f};
    // From the start of a shake until its return has landed: the camera's pose is then the rest
    // pose plus the shake offset, and must not be taken for the rest pose.
    bool shaking = false;
    // The scene's placement of the camera turns it; framing never does.
    glm::quat sceneRotation{1, 0, 0, 0};
    Engine::Subscription mergeSubscription;
    // What the last framing was made for; a screen that differs frames again.
    bool framed = false;
    glm::ivec2 framedGrid{0};
    bool framedBanner = false;
    glm::ivec2 framedScreen{0};
    Engine::PixelRect framedSafeArea;
};

}  // namespace Stackfold
