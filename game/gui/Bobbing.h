// Moves its UI object up and down by a few units, forever while it is on: the booster hint arrow
// bobs so the eye finds it. Switched off, it goes back to where its template put it.
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace Stackfold {

class Bobbing : public Engine::Component {
public:
    float height = 18.0f;  // UI units
    float period = 0.45f;  // seconds for one way

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetLift(float value);

    Engine::Tween bob;
    glm::vec2 rest{0.0f};
    float lift = 0.0f;
};

}  // namespace Stackfold
