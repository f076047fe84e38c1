// The tutorial's pointing hand in the game world: loops a press in place, a press-drag-release
// between two points, or a press-drag-release along a path, until told to stop, and fades in and
// out through its sprite's colour. The tutorial manager instantiates one per tutorial level.
#pragma once

#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace Engine {
class GameObject;
class SpriteRenderer;
}  // namespace Engine

namespace Stackfold {

class HandAnimator;

class TutorialHandController : public Engine::Component {
public:
    static constexpr std::string_view Press_b = "Press";
    static constexpr std::string_view Release_b = "Release";
    // One press or release of the press loop, and one stretch of a drag.
    static constexpr float PressLoopStep = 0.5f;
    static constexpr float MoveDuration = 1.0f;

    // The visible hand, switched on and off by the drag loops and the fades.
    Engine::GameObject* Hand = nullptr;
    Engine::SpriteRenderer* HandSprite = nullptr;
    HandAnimator* Animator = nullptr;
    float PressDelay = 0.3f;
    float ReleaseDelay = 0.3f;
    float BetweenAnimsDelay = 0.5f;
    float ShowHideAnimTime = 0.1f;
    Engine::Tween showTween;
    // The loops go on while it is true.
    bool _repeat = false;

    void PressAnim(const glm::vec3& worldPos);
    void PressAnimWorldPos(const glm::vec3& worldPos) { PressAnim(worldPos); }
    void PressMoveAndReleaseAnim(const glm::vec3& start, const glm::vec3& end);
    // The hand must already be visible: this loop does not fade it in. Needs at least one position.
    void PressMoveSequenceAndReleaseAnim(const std::vector<glm::vec3>& positions);
    void StopAnimation(bool activate);
    // Fades to opaque white (show) or transparent black (hide). With activate, showing switches the
    // hand on and a finished hide switches it off. A fade still running jumps to its end first.
    void ChangeVisibilty(bool show, bool activate);

private:
    Engine::Routine PressLoop();
    Engine::Routine DragLoop(glm::vec3 start, glm::vec3 end);
    Engine::Routine PathLoop(std::vector<glm::vec3> positions);
    void SetPressedPose();
    // The press loop raises "Release" before lowering "Press"; the drag loops the other way round.
    void SetReleasedPose(bool releaseFirst);
    void SetHandActive(bool active);
};

}  // namespace Stackfold
