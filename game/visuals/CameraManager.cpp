// Level framing and the camera shake.
#include "game/visuals/CameraManager.h"

#include "game/signals/Accessibility.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "configuration/GameplayConfiguration.h"
#include "configuration/LevelSO.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/scene/Camera.h"
#include "engine/signals/SignalBus.h"
#include "engine/tween/Tweens.h"
#include "game/signals/Signals.h"

namespace Stackfold {

namespace {

// Works out the orthographic size and position at which the board and the dock fit the free part
// of the screen, and shakes the camera around that pose. ScaleCamera and LateUpdate both go
// through Frame, which remembers its inputs so that a changed screen can repeat the framing.
// camPos and camRot hold the rest pose that the two halves share: Frame writes it and a shake
// returns to it, so Frame ends a running shake first. Injection must come before framing, because
// it finds the camera and records its placement in the scene.
float Wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    // fmod keeps the sign of its input: -30 stays -30 and becomes 330 here, while 725 has already
    // become 5.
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
        // Recorded before the first framing, so a shake that comes earlier still has a pose to
        // return to, and Frame has a rotation to restore.
        sceneRotation = mCam->transform()->rotation();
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

// Gives 16 points, the eight corners of each of two boxes. Grid cells count as one world unit, so
// a 5 by 4 grid reaches 2.5 to each side in x and 2 in z; the y of a half extent is used along z.
// Without a configuration both boxes are centred on the origin.
std::vector<glm::vec3> CameraManager::FramedPoints(glm::ivec2 size) const {
    const glm::vec3 boardCentre = gameplayConfiguration ? gameplayConfiguration->GridOffset : glm::vec3(0.0f);
    const glm::vec3 dockCentre =
        gameplayConfiguration ? gameplayConfiguration->StackSpawnOffset : glm::vec3(0.0f);
    const glm::vec2 boardHalf = glm::vec2(size) * 0.5f;
    std::vector<glm::vec3> points;
    for (const auto& [centre, half] :
         {std::pair{boardCentre, boardHalf}, std::pair{dockCentre, DockHalfExtent}})
        for (float x : {-half.x, half.x})
            for (float z : {-half.y, half.y})
                for (float y : {0.0f, StackHeightAllowance}) points.push_back(centre + glm::vec3(x, y, z));
    return points;
}

void CameraManager::ScaleCamera(const LevelSO& level, int levelNumber) {
    // The default level number of -1 skips the lookup and reserves no room for a banner.
    const bool banner = gameplayConfiguration && levelNumber >= 0 &&
                        gameplayConfiguration->GetTutorialStep(levelNumber) != TutorialStep::None;
    Frame(level.LevelGrid.GridSize(), banner);
}

void CameraManager::LateUpdate() {
    // Frame stores the new screen and safe area, so one change leads to one framing rather than
    // one per frame.
    if (framed && (framedScreen != glm::ivec2(Engine::Screen::width, Engine::Screen::height) ||
                   !(framedSafeArea == Engine::Screen::safeArea)))
        Frame(framedGrid, framedBanner);
}

void CameraManager::Frame(glm::ivec2 gridSize, bool banner) {
    if (!mCam) return;
    // A retry during a shake frames the next level with the camera still off its rest pose.
    SettleShake();
    // Stored before the size check below: a window of zero size is not retried each frame, and its
    // later real size differs from the stored one and frames the level.
    framed = true;
    framedGrid = gridSize;
    framedBanner = banner;
    framedScreen = {Engine::Screen::width, Engine::Screen::height};
    framedSafeArea = Engine::Screen::safeArea;
    Engine::Transform* cam = mCam->transform();
    // Must come before right and up are read, since the points are measured along those axes.
    cam->SetRotation(sceneRotation);
    const glm::vec2 screen(static_cast<float>(Engine::Screen::width),
                           static_cast<float>(Engine::Screen::height));
    if (screen.x <= 0 || screen.y <= 0) return;
    const glm::vec4 area =
        FreeArea ? FreeArea(screen, Engine::Screen::safeArea, banner) : glm::vec4(0.0f, 0.0f, screen);
    // The part as shares of the view's width and height; a screen too small for the HUD still shows
    // the board.
    const float areaLeft = std::clamp(area.x / screen.x, 0.0f, 0.9f);
    // Left stops at 0.9 and right stays at least 0.1 beyond it, which keeps the clamp's bounds in
    // order and the divisors below above zero. On a screen 1000 pixels wide, an area starting at
    // 950 gives 0.9 to 1.0.
    const float areaRight = std::clamp(area.z / screen.x, areaLeft + 0.1f, 1.0f);
    const float areaBottom = std::clamp(area.y / screen.y, 0.0f, 0.9f);
    const float areaTop = std::clamp(area.w / screen.y, areaBottom + 0.1f, 1.0f);

    // An orthographic view maps world points linearly: measure them along the view's right and up.
    const glm::vec3 right = cam->right();
    const glm::vec3 up = cam->up();
    glm::vec2 low(std::numeric_limits<float>::max());
    // lowest() is needed because min() is the smallest positive float, which would hide points
    // with negative coordinates.
    glm::vec2 high(std::numeric_limits<float>::lowest());
    for (const glm::vec3& p : FramedPoints(gridSize)) {
        const glm::vec2 onView(glm::dot(p, right), glm::dot(p, up));
        low = glm::min(low, onView);
        high = glm::max(high, onView);
    }
    low -= glm::vec2(FrameMargin);
    high += glm::vec2(FrameMargin);
    const float aspect = mCam->aspect();
    // The orthographic size is half the view's height. A framed height of 13 in a free share of
    // 0.65 needs 13 / 1.3 = 10; a framed width of 7.2 at aspect 0.5 and full share needs 7.2. The
    // larger one, 10, fits both ways.
    const float byHeight = (high.y - low.y) / (2.0f * (areaTop - areaBottom));
    const float byWidth = (high.x - low.x) / (2.0f * aspect * (areaRight - areaLeft));
    const float size = std::max({byHeight, byWidth, MinOrthoSize});
    mCam->orthographicSize = size;
    if (BackgroundTR) BackgroundTR->SetLocalScale(glm::vec3(size));

    // Centre what is framed in the free part: its middle meets the part's, across and up the view.
    const glm::vec3 position = camPos;
    const float middleAcross = (areaLeft + areaRight) * 0.5f;
    const float middleUp = (areaBottom + areaTop) * 0.5f;
    // The distance to move along the view's right. Subtracting the position's own share cancels
    // the offset of an earlier framing, so repeated framings do not drift.
    const float across =
        (low.x + high.x) * 0.5f - (middleAcross - 0.5f) * 2.0f * size * aspect - glm::dot(position, right);
    // With a free part from 0.15 to 0.8 the middle is 0.475; at size 10 that is -0.5 units, so the
    // camera aims 0.5 above the framed middle, which then appears that much below the screen's
    // centre.
    const float upward = (low.y + high.y) * 0.5f - (middleUp - 0.5f) * 2.0f * size - glm::dot(position, up);
    cam->SetPosition(position + right * across + up * upward);
    camPos = cam->position();
    const glm::vec3 euler = cam->eulerAngles();
    camRot = {Wrap360(euler.x), Wrap360(euler.y), Wrap360(euler.z)};
}

// Interpolates between the two shake powers. With thresholds 4 and 10 and powers 0.1 and 0.4, a
// merge of 7 gives t = 0.5 and a strength of 0.25, 10 or more give 0.4, and 4 or fewer give 0.
// Needs the configuration to be set.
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
    // Small merges must stop here, because CameraShake would replace a running shake even with a
    // strength of 0.
    if (!gameplayConfiguration || merge.NodeCount <= gameplayConfiguration->minMergeShake) return;
    CameraShake(MergeShakeStrength(merge.NodeCount));
}

void CameraManager::CameraShake(float strength) {
    if (Accessibility::ReducedMotion()) return;  // the player asked for a still screen
    if (!mCam) return;
    Engine::Transform* cam = mCam->transform();
    const int vibrato = gameplayConfiguration ? gameplayConfiguration->cameraShakeVibrato : 10;
    const float randomness = gameplayConfiguration ? gameplayConfiguration->cameraShakeRandomness : 90.0f;
    // A shake that starts while another runs replaces it; the new one still ends at the framed pose.
    Engine::Tweens::Kill(cam);
    shaking = true;
    Engine::Tweens::ShakeRotation(cam, ShakeDuration, glm::vec3(strength), vibrato, randomness, true);
    // Only the position shake carries the callback, as both shakes last equally long. The rest
    // pose is copied now, and the manager is held through a Ref that is tested before use. Shake
    // and return take 0.25 + 0.05 = 0.3 seconds.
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
    // The tweens go before the pose is set; a surviving one would move the camera off it again.
    Engine::Tweens::Kill(cam);
    cam->SetPosition(camPos);
    cam->SetEulerAngles(camRot);
    shaking = false;
}

}  // namespace Stackfold
