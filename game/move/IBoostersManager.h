// What the stack manager asks of the boosters while bomb mode is on: explode the bomb on a node.
// BoostersManager implements it; the explosion itself ends bomb mode with a BombMode message.
#pragma once

namespace Stackfold {

class GridNode;

class IBoostersManager {
public:
    virtual ~IBoostersManager() = default;

    virtual void UseBomb(GridNode* myGridNode) = 0;
};

}  // namespace Stackfold
