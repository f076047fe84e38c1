// The bot's reading of forecast boards: groups and the bomb's blast.
#include "apps/stackfold-sim/BotBoard.h"

#include "apps/stackfold-sim/BotGame.h"
#include "game/move/StackHolder.h"
#include "game/move/StackManager.h"

namespace Stackfold::Tools {

ForecastBoard ReadBoard(const BotGame& game) {
    return ForecastBoard::Read(game.Grid(), game.Gameplay());
}

// An empty holder gives a default ForecastStack rather than an error. The slot indexes
// StackHolders directly, so it must be one of the dock's slots.
ForecastStack ReadDockStack(const BotGame& game, int slot) {
    const Stack* real = game.Stacks().StackHolders[static_cast<std::size_t>(slot)]->MyStack.Get();
    return real ? ForecastStack::Of(*real) : ForecastStack{};
}

// Collects each group by spreading from its first node, column by column. On a board 5 nodes high
// a padded column has 7 entries: node (1, 2) is at 2 * 7 + 3 = 17, and its neighbours are 10, 24,
// 16 and 18.
void BoardGroups::Find(const ForecastBoard& board) {
    const int width = board.Width();
    const int height = board.Height();
    const int column = height + 2;
    padded.assign(static_cast<std::size_t>((width + 2) * column), 0);
    paddedSize.assign(padded.size(), 0);
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            if (const ForecastNode& node = board.At(x, y); node.Shows())
                padded[static_cast<std::size_t>((x + 1) * column + y + 1)] =
                    static_cast<std::uint8_t>(static_cast<int>(node.TopColor()) + 1);
    const int steps[4] = {-column, column, -1, 1};

    sizes.clear();
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) {
            const int start = (x + 1) * column + y + 1;
            const std::uint8_t color = padded[static_cast<std::size_t>(start)];
            if (color == 0) continue;
            // Clearing the entry marks the node as taken, so the outer loops skip it later and no
            // group is counted twice.
            padded[static_cast<std::size_t>(start)] = 0;
            members.assign(1, start);
            // The loop ends when no member has an unvisited neighbour of the same colour left.
            for (std::size_t next = 0; next < members.size(); ++next)
                for (const int step : steps) {
                    const int n = members[next] + step;
                    if (padded[static_cast<std::size_t>(n)] != color) continue;
                    padded[static_cast<std::size_t>(n)] = 0;
                    members.push_back(n);
                }
            const int size = static_cast<int>(members.size());
            for (const int member : members) paddedSize[static_cast<std::size_t>(member)] = size;
            sizes.push_back(size);
        }

    // Nodes that show no colour get 0 here, as paddedSize was zeroed and only members were
    // written.
    sizeAt.resize(static_cast<std::size_t>(width * height));
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            sizeAt[static_cast<std::size_t>(board.Index(x, y))] =
                paddedSize[static_cast<std::size_t>((x + 1) * column + y + 1)];
}

// The game's own forecast does the drop and its merges. Only an accepted drop writes to forecast,
// and the groups are searched afterwards so that they describe the board after the merges.
bool Drop(ForecastBoard& board, const ForecastStack& stack, int x, int y, Forecast& forecast) {
    const std::optional<DropOutcome> outcome = board.Drop(stack, x, y);
    if (!outcome) return false;
    forecast.outcome = *outcome;
    forecast.groups.Find(board);
    return true;
}

bool Blast(ForecastBoard& board, int x, int y, Forecast& forecast) {
    // Looks for a target before changing anything, because a false result promises an untouched
    // board and forecast.
    bool any = false;
    for (int bx = x - 1; bx <= x + 1; ++bx)
        for (int by = y - 1; by <= y + 1; ++by)
            if (board.IsInGrid(bx, by) && (board.At(bx, by).HasBox || board.At(bx, by).HasStack)) any = true;
    if (!any) return false;
    // Clears what the last weighed move left, since callers may reuse one Forecast and the counts
    // below are added up.
    forecast.outcome = DropOutcome{};
    for (int bx = x - 1; bx <= x + 1; ++bx)
        for (int by = y - 1; by <= y + 1; ++by) {
            if (!board.IsInGrid(bx, by)) continue;
            ForecastNode& node = board.At(bx, by);
            if (node.HasBox) {
                ++forecast.outcome.BoxHits;
                // HasBox decides whether there is a box, so a box whose power is already 0 opens
                // on its first hit. Flag and power are reset together to keep the two in step.
                if (--node.BoxPower <= 0) {
                    node.HasBox = false;
                    node.BoxPower = 0;
                    ++forecast.outcome.BoxesOpened;
                }
            } else if (node.HasStack) {
                // HasStack and Blocks are separate, so the top colour is read only when there is a
                // block to read.
                if (!node.Blocks.empty())
                    ++forecast.outcome.Collected[static_cast<std::size_t>(node.TopColor())];
                // Blocks, flag and direction are cleared together, leaving a node with no trace of
                // the stack.
                node.Blocks.clear();
                node.HasStack = false;
                node.Direction = UnfoldDirection::Static;
            }
        }
    // Opened boxes and removed stacks change which tops show, so the old groups no longer hold.
    forecast.groups.Find(board);
    return true;
}

}  // namespace Stackfold::Tools
