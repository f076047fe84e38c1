// Tile rounding of positions: half-to-even, with hysteresis towards the previous tile.
#include "utility/Vector3Extensions.h"

#include "utility/MathHelper.h"

namespace Utility::Vector3Extensions {
namespace {

// Rounds positions to tiles, first shifting x and z back by minOffset when they are more than half
// a tile from the previous one. From tile 2 with minOffset 0.2, 2.6 becomes 2.4 and stays at 2,
// while 2.8 becomes 2.6 and moves to 3.
float PulledTowardsPrevious(float value, float previous, float minOffset) {
    const float difference = value - previous;
    // Exactly half a tile is not shifted, so half-to-even decides: 2.5 from tile 2 gives 2.
    if (difference > 0.5f) return value - minOffset;
    if (difference < -0.5f) return value + minOffset;
    return value;
}

}  // namespace

glm::ivec3 RoundVector3ToInt(glm::vec3 v) {
    return {MathHelper::RoundToInt(v.x), MathHelper::RoundToInt(v.y), MathHelper::RoundToInt(v.z)};
}

glm::ivec3 RoundVector3ToIntWithMinOffset(glm::vec3 v, glm::vec3 prevTilePos, float minOffset) {
    return {MathHelper::RoundToInt(PulledTowardsPrevious(v.x, prevTilePos.x, minOffset)),
            MathHelper::RoundToInt(v.y),
            MathHelper::RoundToInt(PulledTowardsPrevious(v.z, prevTilePos.z, minOffset))};
}

glm::ivec3 RoundVector3ToIntWithMinOffset(glm::vec3 v, glm::ivec3 prevTilePos, float minOffset) {
    // The cast picks the glm::vec3 overload; without it this function would call itself endlessly.
    return RoundVector3ToIntWithMinOffset(v, glm::vec3(prevTilePos), minOffset);
}

}  // namespace Utility::Vector3Extensions
