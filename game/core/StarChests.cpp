// The chests' round of rewards and their opening.
#include "game/core/StarChests.h"

#include <limits>

#include "configuration/GameplayConfiguration.h"

namespace Stackfold {

namespace {
// Turns the stars a player has kept into chest rewards. OpenDueChests works out how many chests
// the star total has earned and opens those beyond progress.ChestsOpened, so calling it again with
// the same stars pays nothing twice. ChestContent picks each reward from the chest's number alone,
// and the counters stop at the largest int instead of overflowing.
int SaturatingAdd(int value, int amount) {
    return value > std::numeric_limits<int>::max() - amount ? std::numeric_limits<int>::max()
                                                            : value + amount;
}
}  // namespace

std::string ChestReward::Text() const {
    switch (kind) {
        case Kind::Coins:
            return "+" + std::to_string(amount) + " coins";
        case Kind::Bomb:
            return "+" + std::to_string(amount) + (amount == 1 ? " bomb" : " bombs");
        case Kind::Reshuffle:
            return "+" + std::to_string(amount) + (amount == 1 ? " reshuffle" : " reshuffles");
    }
    return {};
}

ChestReward ChestContent(int chestIndex, const GameplayConfiguration& gameplay) {
    // The round repeats every four chests: 0 and 2 give coins, 1 a bomb, 3 a reshuffle, and chest
    // 5 is a bomb again.
    switch (chestIndex % 4) {
        case 1:
            return {ChestReward::Kind::Bomb, 1};
        case 3:
            return {ChestReward::Kind::Reshuffle, 1};
        default:
            return {ChestReward::Kind::Coins, gameplay.ChestCoins};
    }
}

std::vector<ChestReward> OpenDueChests(Utility::PlayerProgress& progress,
                                       const GameplayConfiguration& gameplay) {
    std::vector<ChestReward> opened;
    // Whole chests only: with 10 stars per chest, 23 stars make 2 due.
    const int due = progress.TotalStars() / gameplay.StarsPerChest;
    while (progress.ChestsOpened < due) {
        const ChestReward reward = ChestContent(progress.ChestsOpened, gameplay);
        Engine::ReactiveProperty<int>& counter = reward.kind == ChestReward::Kind::Coins ? progress.Coins
                                                 : reward.kind == ChestReward::Kind::Bomb
                                                     ? progress.HammerBoostersCount
                                                     : progress.ReshuffleBoostersCount;
        counter.SetValue(SaturatingAdd(counter.Value(), reward.amount));
        // Raised after the reward is chosen, because chest numbers start at 0.
        ++progress.ChestsOpened;
        opened.push_back(reward);
    }
    return opened;
}

int StarsToNextChest(const Utility::PlayerProgress& progress, const GameplayConfiguration& gameplay) {
    // With 10 per chest, 23 stars leave 7 missing, and exactly 20 leave a full 10, never 0.
    return gameplay.StarsPerChest - progress.TotalStars() % gameplay.StarsPerChest;
}

}  // namespace Stackfold
