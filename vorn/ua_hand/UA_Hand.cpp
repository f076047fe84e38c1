// The cursor's set-up, keys, pointer following and press poses.
#include "vorn/ua_hand/UA_Hand.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace VornExtensions::UAHand {

// An index outside HandsTR, which includes every index when the list is empty, changes nothing and
// keeps the current handRotationHolder. A null entry at the chosen index makes handRotationHolder
// null, and the tilt code then skips it.
void UA_Hand::ChooseHand() {
    if (currentHandIndex < 0 || currentHandIndex >= static_cast<int>(HandsTR.size())) return;
    for (int i = 0; i < static_cast<int>(HandsTR.size()); ++i)
        if (HandsTR[static_cast<std::size_t>(i)])
            HandsTR[static_cast<std::size_t>(i)]->gameObject()->SetActive(i == currentHandIndex);
    handRotationHolder = HandsTR[static_cast<std::size_t>(currentHandIndex)];
}

void UA_Hand::Start() {
    handScaleHolder = handPositionHolder;
    ChooseHand();
    halfWidth = static_cast<float>(Engine::Screen::width) * 0.5f;
    halfHeight = static_cast<float>(Engine::Screen::height) * 0.5f;
    // Must come after ChooseHand, so that the resting tilt lands on the hand just selected.
    if (Rotate && handRotationHolder) handRotationHolder->SetLocalEulerAngles({0.0f, 0.0f, normalZRotation});
    if (Scale && handScaleHolder) handScaleHolder->SetLocalScale(glm::vec3(normalScale));
    isHandVisible = startVisible;
    if (handHolderCanvasGroup) {
        handHolderCanvasGroup->alpha = isHandVisible ? 1.0f : 0.0f;
        // The cursor sits right under the pointer; it must never take the clicks it shows.
        handHolderCanvasGroup->blocksRaycasts = false;
        handHolderCanvasGroup->interactable = false;
    }
}

void UA_Hand::Update() {
    if (Engine::Input::GetKeyDown(showHideKey)) ToggleVisibility();
    if (Engine::Input::GetKeyDown(stopStartMouseFollowKey)) follow = !follow;
    // With following off, the press poses below are skipped as well; the two keys above still
    // work.
    if (!follow) return;

    currentMousePos = Engine::Input::pointerPosition();
    // Moves the origin to the screen centre, to match the holder's middle anchor. On a 1920x1080
    // screen, pointer (1200, 540) gives (240, 0); at a canvas scale of 2 that becomes (120, 0),
    // and posOffset is then added unscaled, in canvas units.
    currentHandPos = currentMousePos - glm::vec2(halfWidth, halfHeight);
    if (handPositionHolder)
        handPositionHolder->SetAnchoredPosition(currentHandPos / CanvasScale() + posOffset);

    // If press and release arrive in the same frame, the release runs last and the hand ends in
    // its normal pose.
    if (Engine::Input::GetPointerDown()) ShowPose(downZRotation, downScale);
    if (Engine::Input::GetPointerUp()) ShowPose(normalZRotation, normalScale);
}

void UA_Hand::ToggleVisibility() {
    if (handHolderCanvasGroup) {
        Engine::UI::CanvasGroup* group = handHolderCanvasGroup;
        // Ends a fade still in progress, so that two tweens never write alpha at once.
        fadeTween.Kill();
        fadeTween = Engine::Tweens::Fade(
            group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; },
            isHandVisible ? 0.0f : 1.0f, showHideAnimTime);
    }
    // Flipped only after the fade has been given its target, which is chosen from the old value.
    isHandVisible = !isHandVisible;
}

void UA_Hand::ShowPose(float zRotation, float scale) {
    if (Rotate && handRotationHolder) {
        rotateTween.Kill();
        rotateTween = Engine::Tweens::LocalRotate(handRotationHolder, glm::vec3(0.0f, 0.0f, zRotation),
                                                  rotationAnimTime);
    }
    if (Scale && handScaleHolder) {
        scaleTween.Kill();
        scaleTween = Engine::Tweens::Scale(handScaleHolder, scale, scaleAnimTime);
    }
}

float UA_Hand::CanvasScale() const {
    const Engine::UI::Canvas* canvas =
        handPositionHolder ? handPositionHolder->gameObject()->GetComponentInParent<Engine::UI::Canvas>()
                           : nullptr;
    // For a nested canvas, the root canvas supplies the factor.
    if (canvas && canvas->rootCanvas()) canvas = canvas->rootCanvas();
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    // Update divides by this result, so a zero or negative factor becomes 1.
    return scale > 0.0f ? scale : 1.0f;
}

}  // namespace VornExtensions::UAHand
