// One cell of the board: its stack (Content), its box, its playable neighbours (left, right, down,
// up) and the tile drawn for it. GridManager builds and wires the nodes; the unfold search, the
// stack manager, merging and the bomb read and change their contents.
#pragma once

#include <vector>

#include "configuration/vocabulary/UnfoldDirection.h"
#include "engine/core/Object.h"
#include "game/board/GenericGridNode.h"

namespace Stackfold {

class Stack;
class Box;
class NodeVisual;

class GridNode : public Generic::GridNode<Stack> {
public:
    GridNode(int x, int y, const glm::vec3& position, bool isEnabled)
        : Generic::GridNode<Stack>(x, y, position), IsEnabled(isEnabled) {}

    // Playable orthogonal neighbours in the order left, right, down, up; holes are nobody's neighbour.
    std::vector<GridNode*> Neighbors;
    // False for a hole: never playable, no visual, never holds anything.
    bool IsEnabled;
    Engine::Ref<NodeVisual> Visual;
    Engine::Ref<Stackfold::Box> Box;

    bool HasStack() const { return Content.Alive(); }
    bool HasBox() const { return Box.Alive(); }
    // Room for a dropped stack: playable and holding neither a stack nor a box.
    bool IsFree() const { return IsEnabled && !HasStack() && !HasBox(); }

    // The adjacent playable node on that side; none at an edge, a hole or for Static.
    GridNode* GetNeighbourInDirection(UnfoldDirection unfoldDirection) const;
    std::vector<GridNode*> GetGridNodesWithBoxes() const;
    // Hits the box once; true when that destroyed it (the stack inside then grows back).
    bool BreakBox();
};

}  // namespace Stackfold
