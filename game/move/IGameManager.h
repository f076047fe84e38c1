// What pointer input asks of the game flow: the current game state, which decides whether an
// input unlock is accepted (only during Gameplay). GameManager implements it.
#pragma once

#include "configuration/vocabulary/GameState.h"

namespace Stackfold {

class IGameManager {
public:
    virtual ~IGameManager() = default;

    virtual GameState GetGameState() const = 0;
};

}  // namespace Stackfold
