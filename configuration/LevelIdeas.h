// The ideas a level plays with beyond the game's base rules: its own unfold mode, merge size or
// merge depth, arrow stacks on the board, box goals and any-colour goals. The tutorial shows a
// banner for an idea the player meets for the first time; the level tools count levels per idea.
#pragma once

#include <string>
#include <vector>

namespace Stackfold {

class GameplayConfiguration;
class LevelSO;

struct LevelIdeas {
    // Keys as the tutorial texts of GameplayConfiguration::IdeaTexts name them:
    // "UnfoldMode.Closest", "MergeCount.4", "MergeAllInStack.false", "ArrowStacks", "BoxGoal",
    // "AnyColorGoal". A rule the level sets to the game's own value is no idea of its own.
    static std::vector<std::string> Of(const LevelSO& level, const GameplayConfiguration& game);
    // The ideas of level that none of the levels played before it holds, in the order of Of.
    static std::vector<std::string> New(const LevelSO& level, const std::vector<const LevelSO*>& before,
                                        const GameplayConfiguration& game);
};

}  // namespace Stackfold
