// The cell of a rectangular grid, whatever stands on it: column, row, world centre and content.
// The board's GridNode derives from it with stacks as content.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Object.h"

namespace Stackfold::Generic {

template <class T>
class GridNode {
public:
    GridNode(int x, int y, const glm::vec3& position) : X(x), Y(y), Position(position) {}
    virtual ~GridNode() = default;

    int X;
    int Y;
    glm::vec3 Position;
    // What stands on the node; a destroyed content reads as none.
    Engine::Ref<T> Content;

    glm::ivec2 Index() const { return {X, Y}; }
};

}  // namespace Stackfold::Generic
