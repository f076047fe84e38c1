// Star chests: every StarsPerChest stars a player has kept together open one chest, whose content
// follows a fixed round (coins, a bomb, coins, a reshuffle). The game flow opens the chests due
// after each win and the win card names what came out.
#pragma once

#include <string>
#include <vector>

#include "utility/PlayerProgress.h"

namespace Stackfold {

class GameplayConfiguration;

struct ChestReward {
    enum class Kind { Coins, Bomb, Reshuffle };
    Kind kind = Kind::Coins;
    int amount = 0;

    // "+100 coins", "+1 bomb", "+1 reshuffle".
    std::string Text() const;
    bool operator==(const ChestReward&) const = default;
};

// What the chest with this number (0 for the first) holds.
ChestReward ChestContent(int chestIndex, const GameplayConfiguration& gameplay);
// Opens every chest the kept stars have earned and that was not opened yet: adds its content to
// the progress, counts it in ChestsOpened and returns the rewards, first chest first.
std::vector<ChestReward> OpenDueChests(Utility::PlayerProgress& progress,
                                       const GameplayConfiguration& gameplay);
// Stars still missing for the next chest (1 to StarsPerChest).
int StarsToNextChest(const Utility::PlayerProgress& progress, const GameplayConfiguration& gameplay);

}  // namespace Stackfold
