// A screen-space hand cursor for recording the game: it follows the pointer, tilts and shrinks
// while the pointer is pressed, and two keys show or hide it and start or stop the following.
// Nothing in the game refers to it; it works wherever a scene places it on a canvas.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/platform/PlatformEvents.h"
#include "engine/tween/Tween.h"

namespace Engine {
class Transform;
namespace UI {
class CanvasGroup;
class RectTransform;
}  // namespace UI
}  // namespace Engine

namespace VornExtensions::UAHand {

class UA_Hand : public Engine::Component {
public:
    // --- settings
    // Moved to the pointer; anchored at the middle of its canvas.
    Engine::UI::RectTransform* handPositionHolder = nullptr;
    glm::vec2 posOffset{0.0f};

    bool Rotate = true;
    Engine::Transform* handRotationHolder = nullptr;
    float normalZRotation = -5.0f;
    float downZRotation = 15.0f;
    float rotationAnimTime = 0.4f;

    bool Scale = false;
    Engine::Transform* handScaleHolder = nullptr;
    float normalScale = 1.0f;
    float downScale = 0.75f;
    float scaleAnimTime = 0.4f;

    Engine::UI::CanvasGroup* handHolderCanvasGroup = nullptr;
    bool startVisible = false;
    // Function keys, so that they never collide with the game's or the console's keys.
    Engine::Key showHideKey = Engine::Key::F7;
    float showHideAnimTime = 0.2f;
    Engine::Key stopStartMouseFollowKey = Engine::Key::F8;
    bool follow = true;

    int currentHandIndex = 0;
    std::vector<Engine::Transform*> HandsTR;

    // Shows HandsTR[currentHandIndex] and makes it the rotated image; call after changing the settings.
    void ChooseHand();

    // --- run-time state
    glm::vec2 currentMousePos{0.0f};
    glm::vec2 currentHandPos{0.0f};
    float halfWidth = 0.0f;
    float halfHeight = 0.0f;
    bool isHandVisible = false;

protected:
    void Start() override;
    void Update() override;

private:
    void ToggleVisibility();
    void ShowPose(float zRotation, float scale);
    // UI units per screen pixel of the canvas the cursor lives on (1 without a scaler).
    float CanvasScale() const;

    Engine::Tween fadeTween;
    Engine::Tween rotateTween;
    Engine::Tween scaleTween;
};

}  // namespace VornExtensions::UAHand
