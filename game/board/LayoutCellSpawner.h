// Puts what a level-layout cell describes on its node: a box from BoxPrefab, a stack from StackPrb
// (growing, shrunk into the box when there is one), both parented under the stack manager. The
// stack manager's SpawnStackOnGridNode is this call with its own factories and transform.
#pragma once

#include <string>

#include "game/board/BlockFactory.h"
#include "game/board/BoxFactory.h"

namespace Engine {
class Transform;
}

namespace Stackfold {

class Box;
class GridNode;
class LevelSO;
class Stack;

struct SpawnedCell {
    Stack* stack = nullptr;
    Box* box = nullptr;
};

// Throws LayoutCellError for an invalid cell, before anything is made. Digit d is the colour
// level.GetColor(d - 1); the first digit is the bottom block.
SpawnedCell SpawnLayoutCell(GridNode& node, const std::string& cell, const LevelSO& level,
                            StackFactory& stackFactory, BoxFactory& boxFactory, Engine::Transform* parent);

}  // namespace Stackfold
