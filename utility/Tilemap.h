// A minimal tile map: cells on an integer grid, each empty or holding a tile, inside cell bounds
// given by an origin and a size. Tiles are shared objects of classes derived from TileBase.
#pragma once

#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <tuple>

namespace Utility {

class TileBase {
public:
    virtual ~TileBase() = default;
};

struct CellBounds {
    glm::ivec3 origin{0};
    glm::ivec3 size{0};
};

class Tilemap {
public:
    CellBounds cellBounds;

    // Places a tile (nullptr empties the cell). The bounds are the caller's to set.
    void SetTile(glm::ivec3 position, std::shared_ptr<TileBase> tile) {
        if (tile)
            cells[Key(position)] = std::move(tile);
        else
            cells.erase(Key(position));
    }
    TileBase* GetTile(glm::ivec3 position) const {
        const auto it = cells.find(Key(position));
        return it == cells.end() ? nullptr : it->second.get();
    }
    // The tile at the position if it is a T, otherwise nullptr.
    template <class T>
    T* GetTile(glm::ivec3 position) const {
        return dynamic_cast<T*>(GetTile(position));
    }

private:
    static std::tuple<int, int, int> Key(glm::ivec3 p) { return {p.x, p.y, p.z}; }
    std::map<std::tuple<int, int, int>, std::shared_ptr<TileBase>> cells;
};

}  // namespace Utility
