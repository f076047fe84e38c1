// Counting and listing the tiles of a tile map within its bounds, row by row (y outer, x inner)
// on the z = 0 layer.
#pragma once

#include <vector>

#include "utility/Tilemap.h"

namespace Utility::TilemapExtensions {

template <class Visit>
void ForEachCell(const Tilemap& map, Visit visit) {
    const CellBounds& bounds = map.cellBounds;
    for (int y = bounds.origin.y; y < bounds.origin.y + bounds.size.y; ++y)
        for (int x = bounds.origin.x; x < bounds.origin.x + bounds.size.x; ++x) visit(glm::ivec3(x, y, 0));
}

// Non-empty cells within the bounds.
inline int GetNumberOfTiles(const Tilemap& map) {
    int count = 0;
    ForEachCell(map, [&](glm::ivec3 cell) {
        if (map.GetTile(cell) != nullptr) ++count;
    });
    return count;
}

// The tiles of type T within the bounds, in row order.
template <class T>
std::vector<T*> GetTiles(const Tilemap& map) {
    std::vector<T*> tiles;
    ForEachCell(map, [&](glm::ivec3 cell) {
        if (T* tile = map.GetTile<T>(cell)) tiles.push_back(tile);
    });
    return tiles;
}

}  // namespace Utility::TilemapExtensions
