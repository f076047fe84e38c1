// Keeps an object's world orientation whatever its parents do: the rotation it had when enabled is
// written back every frame. `size` is the size of its editing handle in tools.
#pragma once

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

namespace Utility {

class FreeRotateHandle : public Engine::Component {
public:
    glm::quat rot{1, 0, 0, 0};
    float size = 2.0f;

protected:
    void OnEnable() override;
    void Update() override;
};

}  // namespace Utility
