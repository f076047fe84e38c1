// Spawning a layout cell's box and stack.
#include "game/board/LayoutCellSpawner.h"

#include <vector>

#include "configuration/LevelSO.h"
#include "game/board/Box.h"
#include "game/board/GridNode.h"
#include "game/board/LayoutCell.h"
#include "game/board/Stack.h"

namespace Stackfold {

// Parses the cell, lets the two factories create a box and a stack at the node's position, and
// links them to the node through Box and Content. Both parts are optional: a hole or an empty node
// returns two null pointers, and "b3" returns a box alone.
SpawnedCell SpawnLayoutCell(GridNode& node, const std::string& cell, const LevelSO& level,
                            StackFactory& stackFactory, BoxFactory& boxFactory, Engine::Transform* parent) {
    const LayoutCell parsed = LayoutCell::Parse(cell);
    const glm::quat identity(1, 0, 0, 0);
    SpawnedCell spawned;

    if (parsed.HasBox) {
        spawned.box = boxFactory.Create(node.Position, identity, parent);
        spawned.box->Setup(parsed.BoxPower);
        node.Box = spawned.box;
    }
    if (!parsed.HasStack()) return spawned;

    std::vector<MatColor> colors;
    // Digits count from 1 and colour indices from 0, so "r112" asks for 0, 0 and 1.
    for (int digit : parsed.ColorDigits) colors.push_back(level.GetColor(digit - 1));
    spawned.stack = stackFactory.Create(node.Position, identity, parent);
    spawned.stack->Initialize(colors, parsed.Direction, /*isInDock*/ false);
    spawned.stack->Grow();
    node.Content = spawned.stack;
    if (parsed.HasBox) spawned.stack->PutInBox();
    return spawned;
}

}  // namespace Stackfold
