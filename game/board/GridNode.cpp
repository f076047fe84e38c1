// Neighbour lookups and the box hit of a board node.
#include "game/board/GridNode.h"

#include "game/board/Box.h"
#include "game/board/Stack.h"

namespace Stackfold {

GridNode* GridNode::GetNeighbourInDirection(UnfoldDirection unfoldDirection) const {
    for (GridNode* neighbor : Neighbors) {
        const bool sameColumn = neighbor->X == X;
        const bool sameRow = neighbor->Y == Y;
        switch (unfoldDirection) {
            case UnfoldDirection::Up:
                if (sameColumn && neighbor->Y > Y) return neighbor;
                break;
            case UnfoldDirection::Down:
                if (sameColumn && neighbor->Y < Y) return neighbor;
                break;
            case UnfoldDirection::Left:
                if (sameRow && neighbor->X < X) return neighbor;
                break;
            case UnfoldDirection::Right:
                if (sameRow && neighbor->X > X) return neighbor;
                break;
            default:
                return nullptr;
        }
    }
    return nullptr;
}

std::vector<GridNode*> GridNode::GetGridNodesWithBoxes() const {
    std::vector<GridNode*> withBoxes;
    for (GridNode* neighbor : Neighbors)
        if (neighbor->HasBox()) withBoxes.push_back(neighbor);
    return withBoxes;
}

bool GridNode::BreakBox() {
    if (!HasBox()) return false;
    Box->BreakBox();
    // A box set up with no power left breaks on its first hit instead of standing for ever.
    if (Box->BoxPower > 0) return false;
    Box->DestroyMe();
    Box.Reset();
    if (HasStack()) Content->BoxDestroyedStackAnim();
    return true;
}

}  // namespace Stackfold
