// The factory that makes the dock from DockPrb at a position, with a rotation and a parent. The
// service installer binds it; the stack manager makes the one dock of the game with it.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/di/Factory.h"

namespace Engine {
class Transform;
}

namespace Stackfold {

class Dock;

using DockFactory = Engine::Factory<Dock, glm::vec3, glm::quat, Engine::Transform*>;

}  // namespace Stackfold
