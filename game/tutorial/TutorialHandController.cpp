// The hand's loops and fades.
#include "game/tutorial/TutorialHandController.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/render/scene/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/tutorial/HandAnimator.h"

namespace Stackfold {

namespace {
// Moves a pointing hand through repeating press, drag and path loops, and fades it in and out.
// Each public animation call sets the repeat flag and starts one coroutine; StopAnimation clears
// the flag, stops the routines and the movement, then fades the hand out. Colour and the active
// state are separate: the drag and path loops switch the object off between turns while its colour
// stays as it was.
const glm::vec4 Shown{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 Hidden{0.0f, 0.0f, 0.0f, 0.0f};

bool SameColor(const glm::vec4& a, const glm::vec4& b) {
    const glm::vec4 d = a - b;
    // Compares the squared distance, so colours count as equal when less than 0.00001 apart.
    return glm::dot(d, d) < 1e-10f;
}
}  // namespace

void TutorialHandController::PressAnim(const glm::vec3& worldPos) {
    transform()->SetPosition(worldPos);
    _repeat = true;
    StartDecorationRoutine(PressLoop());
}

void TutorialHandController::PressMoveAndReleaseAnim(const glm::vec3& start, const glm::vec3& end) {
    _repeat = true;
    StartDecorationRoutine(DragLoop(start, end));
}

void TutorialHandController::PressMoveSequenceAndReleaseAnim(const std::vector<glm::vec3>& positions) {
    // PathLoop reads the first position without a check, so an empty path must end here.
    if (positions.empty()) return;
    _repeat = true;
    StartDecorationRoutine(PathLoop(positions));
}

void TutorialHandController::StopAnimation(bool activate) {
    _repeat = false;
    // The loops test the flag only at the start of a turn; stopping the routines also ends one
    // that is waiting in mid-turn.
    StopAllRoutines();
    // A drag under way stops where it is, with its loop.
    Engine::Tweens::Kill(transform());
    ChangeVisibilty(false, activate);
}

void TutorialHandController::ChangeVisibilty(bool show, bool activate) {
    // An interrupted fade finishes at once, its deactivation included.
    if (showTween.IsActive()) showTween.Kill(/*complete*/ true);
    if (!HandSprite) return;

    Engine::SpriteRenderer* sprite = HandSprite;
    auto get = [sprite] { return sprite->color; };
    auto set = [sprite](glm::vec4 c) { sprite->color = c; };
    if (show) {
        // Already at the target colour, the call ends before the activation too, so a loop that
        // switched the hand off must switch it on itself.
        if (SameColor(sprite->color, Shown)) return;
        if (activate) SetHandActive(true);
        showTween = Engine::Tweens::Color(sprite, get, set, Shown, ShowHideAnimTime);
        return;
    }
    if (SameColor(sprite->color, Hidden)) return;
    showTween =
        Engine::Tweens::Color(sprite, get, set, Hidden, ShowHideAnimTime).OnComplete([this, activate] {
            if (activate) SetHandActive(false);
        });
}

Engine::Routine TutorialHandController::PressLoop() {
    ChangeVisibilty(true, true);
    while (_repeat) {
        SetPressedPose();
        co_await Engine::WaitForSeconds{PressLoopStep};
        SetReleasedPose(/*releaseFirst*/ true);
        co_await Engine::WaitForSeconds{PressLoopStep};
    }
}

// The coroutine outlives the call that starts it, so the points are taken by value; references
// could dangle after the first wait.
Engine::Routine TutorialHandController::DragLoop(glm::vec3 start, glm::vec3 end) {
    // It fades in where the drag begins, not wherever it was left (the middle of the board).
    transform()->SetPosition(start);
    ChangeVisibilty(true, true);
    co_await Engine::WaitForSeconds{ShowHideAnimTime};
    while (_repeat) {
        // The hand goes back to the start while still inactive from the last turn, so the jump is
        // not seen.
        transform()->SetPosition(start);
        SetHandActive(true);
        SetPressedPose();
        co_await Engine::WaitForSeconds{PressDelay};
        Engine::Tweens::Move(transform(), end, MoveDuration).SetEase(Engine::Ease::Linear);
        // The move runs on its own, and waiting for the same duration puts the release at the end
        // of the drag.
        co_await Engine::WaitForSeconds{MoveDuration};
        SetReleasedPose(/*releaseFirst*/ false);
        co_await Engine::WaitForSeconds{ReleaseDelay};
        SetHandActive(false);
        co_await Engine::WaitForSeconds{BetweenAnimsDelay};
    }
}

Engine::Routine TutorialHandController::PathLoop(std::vector<glm::vec3> positions) {
    while (_repeat) {
        transform()->SetPosition(positions.front());
        SetHandActive(true);
        SetPressedPose();
        co_await Engine::WaitForSeconds{PressDelay};
        // Starts at 1 because the hand already stands on the first point: three points make two
        // moves, and a single point gives a press and release in place.
        for (std::size_t i = 1; i < positions.size(); ++i) {
            Engine::Tweens::Move(transform(), positions[i], MoveDuration).SetEase(Engine::Ease::Linear);
            co_await Engine::WaitForSeconds{MoveDuration};
        }
        SetReleasedPose(/*releaseFirst*/ false);
        co_await Engine::WaitForSeconds{ReleaseDelay};
        SetHandActive(false);
        co_await Engine::WaitForSeconds{BetweenAnimsDelay};
    }
}

void TutorialHandController::SetPressedPose() {
    if (!Animator) return;
    // Release is cleared before Press is set, so the two flags are never on together here.
    Animator->SetBool(Release_b, false);
    Animator->SetBool(Press_b, true);
}

// The order decides what the animator sees between the two calls: with releaseFirst both flags are
// briefly on, without it both are briefly off.
void TutorialHandController::SetReleasedPose(bool releaseFirst) {
    if (!Animator) return;
    if (releaseFirst) {
        Animator->SetBool(Release_b, true);
        Animator->SetBool(Press_b, false);
    } else {
        Animator->SetBool(Press_b, false);
        Animator->SetBool(Release_b, true);
    }
}

void TutorialHandController::SetHandActive(bool active) {
    if (Hand) Hand->SetActive(active);
}

}  // namespace Stackfold
