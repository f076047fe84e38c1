// What the grid needs from the stack manager while it builds a level: put the stack or box that a
// layout cell describes on its node. The stack manager implements it (see LayoutCell.h for the
// cell format and SpawnLayoutCell for the shared steps).
#pragma once

#include <string>

namespace Stackfold {

class GridNode;

class IStackSpawner {
public:
    virtual ~IStackSpawner() = default;
    virtual void SpawnStackOnGridNode(GridNode* gridNode, const std::string& infoString) = 0;
};

}  // namespace Stackfold
