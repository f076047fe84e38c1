// Rounding of world positions to integer tiles, with the half-to-even rule and an optional
// hysteresis towards the previous tile so a dragged object does not flicker between two tiles.
#pragma once

#include <glm/glm.hpp>

namespace Utility::Vector3Extensions {

// Each component to the nearest integer, a half going to the even neighbour.
glm::ivec3 RoundVector3ToInt(glm::vec3 v);

// Like RoundVector3ToInt, but x (and likewise z) is first pulled back by minOffset towards
// prevTilePos when it is more than half a tile away from it; y is rounded as it is.
glm::ivec3 RoundVector3ToIntWithMinOffset(glm::vec3 v, glm::vec3 prevTilePos, float minOffset);
glm::ivec3 RoundVector3ToIntWithMinOffset(glm::vec3 v, glm::ivec3 prevTilePos, float minOffset);

}  // namespace Utility::Vector3Extensions
