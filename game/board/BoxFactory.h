// The factory that makes boxes from BoxPrefab at a position, with a rotation and a parent. The
// service installer binds it; the stack manager makes the layout's boxes with it.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/di/Factory.h"

namespace Engine {
class Transform;
}

namespace Stackfold {

class Box;

using BoxFactory = Engine::Factory<Box, glm::vec3, glm::quat, Engine::Transform*>;

}  // namespace Stackfold
