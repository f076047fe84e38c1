// Which ideas a level holds, and which of them are new to a player who played the levels before it.
#include "configuration/LevelIdeas.h"

#include <algorithm>
#include <string_view>

#include "configuration/GameplayConfiguration.h"
#include "configuration/LevelSO.h"
#include "configuration/vocabulary/EnumText.h"

namespace Stackfold {
namespace {

// Turns a level's own rules, arrow cells and goals into text keys, and finds the keys a player has
// not met yet. Of compares each rule the level sets with the plain field of the game
// configuration, then looks at the cells through HasArrowStack and at the goal list. New runs Of
// on each earlier level and then on the level asked about, keeping the keys that did not turn up
// before. No state is held between calls.
bool HasArrowStack(const LevelSO& level) {
    for (const auto& row : level.LevelGrid.Rows())
        for (const auto& slot : row.Cells) {
            if (!slot) continue;
            const std::string& cell = slot->Value;
            // A box takes two characters, 'b' and its power, before the direction letter: "b3u12"
            // is tested at index 2, "u12" at 0.
            std::size_t at = !cell.empty() && cell.front() == 'b' ? 2 : 0;
            if (at < cell.size() && std::string_view("udlr").find(cell[at]) != std::string_view::npos)
                return true;
        }
    return false;
}

}  // namespace

std::vector<std::string> LevelIdeas::Of(const LevelSO& level, const GameplayConfiguration& game) {
    std::vector<std::string> ideas;
    if (level.UnfoldMode && *level.UnfoldMode != game.UnfoldMode)
        ideas.push_back("UnfoldMode." + std::string(ToString(*level.UnfoldMode)));
    // The number is part of the key, so merge sizes 4 and 6 count as two ideas.
    if (level.MergeCount && *level.MergeCount != game.MergeCount)
        ideas.push_back("MergeCount." + std::to_string(*level.MergeCount));
    if (level.MergeAllInStack && *level.MergeAllInStack != game.MergeAllInStack)
        ideas.push_back(std::string("MergeAllInStack.") + (*level.MergeAllInStack ? "true" : "false"));
    if (HasArrowStack(level)) ideas.push_back("ArrowStacks");
    const auto hasGoal = [&](int index) {
        return std::any_of(level.Goals.begin(), level.Goals.end(),
                           [&](const GoalData& goal) { return goal.ColorIndex == index; });
    };
    if (hasGoal(GoalData::BoxGoal)) ideas.push_back("BoxGoal");
    if (hasGoal(GoalData::AnyColorGoal)) ideas.push_back("AnyColorGoal");
    return ideas;
}

std::vector<std::string> LevelIdeas::New(const LevelSO& level, const std::vector<const LevelSO*>& before,
                                         const GameplayConfiguration& game) {
    std::vector<std::string> seen;
    // Keys may repeat in seen; it is only searched, so that changes nothing. Null levels are
    // skipped.
    for (const LevelSO* played : before)
        if (played)
            for (std::string& idea : Of(*played, game)) seen.push_back(std::move(idea));
    std::vector<std::string> fresh;
    for (std::string& idea : Of(level, game))
        if (std::find(seen.begin(), seen.end(), idea) == seen.end()) fresh.push_back(std::move(idea));
    return fresh;
}

}  // namespace Stackfold
