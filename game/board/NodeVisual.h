// The tile under a playable board node. The grid links node and tile both ways; pointer input
// finds this component on a hit collider and reads the node it stands for.
#pragma once

#include "engine/core/Component.h"

namespace Stackfold {

class GridNode;

class NodeVisual : public Engine::Component {
public:
    // Cleared when the grid is disposed, so a tile waiting for destruction points at no node.
    GridNode* MyGridNode = nullptr;
};

}  // namespace Stackfold
