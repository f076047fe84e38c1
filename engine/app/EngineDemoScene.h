// A small lit scene that shows what the engine draws: rounded blocks in the five colours on a tile
// grid, a sprite, world text, the icon atlas, and a particle burst where the pointer taps.
#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Engine {

class Camera;

void BuildEngineDemoScene();
// Where the demo's blocks stand, so frame tests can look at them.
glm::vec3 EngineDemoBlockPosition(int index);
extern const glm::vec4 EngineDemoColors[5];

}  // namespace Engine
