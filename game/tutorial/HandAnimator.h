// The pointing hand's animation flags ("Press", "Release") and the poses they show: pressed, the
// hand dips and shrinks a little; released, it rests. TutorialHandController sets the flags.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace Engine {
class Transform;
}

namespace Stackfold {

class HandAnimator : public Engine::Component {
public:
    static constexpr std::string_view PressFlag = "Press";
    static constexpr float PoseDuration = 0.12f;

    // What the poses move and scale; without one only the flags change.
    Engine::Transform* Target = nullptr;
    glm::vec3 ReleasedOffset{0.0f};
    glm::vec3 PressedOffset{0.0f, -0.15f, 0.0f};
    float ReleasedScale = 1.0f;
    float PressedScale = 0.85f;

    void SetBool(std::string_view name, bool value);
    // False for a flag never set.
    bool GetBool(std::string_view name) const;

private:
    void ShowPose();

    std::map<std::string, bool, std::less<>> flags;
    Engine::Tween moveTween;
    Engine::Tween scaleTween;
};

}  // namespace Stackfold
