// What the board asks of the level lifecycle: the level being played, whether it has ended, and
// the two calls a move makes (spend a move, check the outcome). LevelManager implements it; the
// stack manager receives it by injection.
#pragma once

#include <string>
#include <vector>

namespace Stackfold {

class LevelSO;

class ILevelManager {
public:
    virtual ~ILevelManager() = default;

    // The level definition being played; none before the first load.
    virtual const LevelSO* CurrentLevelSO() const = 0;
    // True once the current level has been won or lost.
    virtual bool IsLevelDone() const = 0;
    // A move was spent: the player dropped an input stack on the board.
    virtual void MoveDone() = 0;
    // Decide the level's outcome now (won, lost or going on).
    virtual void CheckLevelWin() = 0;
    // The ideas of the current level (LevelIdeas keys) the player has not met on an earlier level.
    virtual std::vector<std::string> NewIdeas() const { return {}; }
};

}  // namespace Stackfold
