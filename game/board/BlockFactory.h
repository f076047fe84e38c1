// The factories that make blocks and stacks from their templates at a position, with a rotation and
// a parent. The service installer binds them; stacks make their blocks with the first, the stack
// manager makes stacks with the second.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/di/Factory.h"

namespace Engine {
class Transform;
}

namespace Stackfold {

class Block;
class Stack;

using BlockFactory = Engine::Factory<Block, glm::vec3, glm::quat, Engine::Transform*>;
using StackFactory = Engine::Factory<Stack, glm::vec3, glm::quat, Engine::Transform*>;

}  // namespace Stackfold
