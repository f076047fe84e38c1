// Reading the board from the game, and the rough forecast of a drop.
#include "apps/stackfold-sim/BoardModel.h"

#include <algorithm>

#include "apps/stackfold-sim/BotGame.h"
#include "configuration/GameplayConfiguration.h"
#include "game/board/Block.h"
#include "game/board/Box.h"
#include "game/board/GridManager.h"
#include "game/board/GridNode.h"
#include "game/board/Stack.h"

namespace Stackfold::Tools {

namespace {

// Gives the grid offset of one unfold step, with y growing upwards. A direction without a step,
// such as Static, yields (0, 0), which Drop tests for so that such a stack is not unfolded at all.
glm::ivec2 StepOf(UnfoldDirection direction) {
    switch (direction) {
        case UnfoldDirection::Up:
            return {0, 1};
        case UnfoldDirection::Down:
            return {0, -1};
        case UnfoldDirection::Left:
            return {-1, 0};
        case UnfoldDirection::Right:
            return {1, 0};
        default:
            return {0, 0};
    }
}

// The nodes a merge hits boxes on: the four sides, no diagonals.
constexpr glm::ivec2 kNeighbours[4] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
// A chain of merges longer than this is not forecast.
constexpr int kMergeRounds = 20;

}  // namespace

// Adds a block on top. The pile never grows past Capacity: a 17th block shifts the other colours
// down one place, count drops to 15, and the new block lands at index 15, so count is 16 again.
void BlockPile::push_back(MatColor color) {
    if (count == Capacity) {
        // Full: the bottom block goes, the top ones are what merges reach.
        std::copy(colors.begin() + 1, colors.end(), colors.begin());
        --count;
    }
    colors[static_cast<std::size_t>(count++)] = static_cast<std::uint8_t>(color);
}

BoardModel BoardModel::Read(const BotGame& game) {
    BoardModel model;
    const GridManager& grid = game.Grid();
    model.width = grid.Width();
    model.height = grid.Height();
    model.mergeCount = game.Gameplay().PlayedMergeCount();
    model.mergeAllInStack = game.Gameplay().PlayedMergeAllInStack();
    // The cells must exist before At is used below. A position for which the grid lists no node
    // keeps the default cell, which is not playable.
    model.cells.resize(static_cast<std::size_t>(model.width * model.height));
    for (const GridNode* node : grid.Nodes()) {
        ModelCell& cell = model.At(node->X, node->Y);
        cell.playable = node->IsEnabled;
        // In the model a power of 0 means that there is no box, so a box whose power reads 0 or
        // less is stored as 1 and still takes one hit to open.
        cell.box = node->HasBox() ? std::max(node->Box->BoxPower, 1) : 0;
        if (node->HasStack())
            for (const Block* block : node->Content->Blocks()) cell.blocks.push_back(block->GetMatColor());
    }
    return model;
}

int BoardModel::FreeCount() const {
    return static_cast<int>(
        std::count_if(cells.begin(), cells.end(), [](const ModelCell& c) { return c.Free(); }));
}

// Counts playable nodes whether or not they hold a box or blocks, unlike FreeCount.
int BoardModel::PlayableCount() const {
    return static_cast<int>(
        std::count_if(cells.begin(), cells.end(), [](const ModelCell& c) { return c.playable; }));
}

// Flood fill over a bordered copy of the top colours. On a board 6 nodes high a padded column has
// 8 entries, so node (0, 0) sits at index 9; its left and lower neighbours are 1 and 8, both
// border entries holding 0, which match no colour.
void BoardGroups::Find(const BoardModel& board) {
    const int width = board.Width();
    const int height = board.Height();
    const int column = height + 2;
    // The vectors are reused, so the whole copy, border included, has to be cleared of the last
    // search.
    padded.assign(static_cast<std::size_t>((width + 2) * column), 0);
    paddedSize.assign(padded.size(), 0);
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            if (const ModelCell& cell = board.At(x, y); cell.Shows())
                padded[static_cast<std::size_t>((x + 1) * column + y + 1)] =
                    static_cast<std::uint8_t>(static_cast<int>(cell.blocks.back()) + 1);
    // A step of one padded column changes x, a step of 1 changes y.
    const int steps[4] = {-column, column, -1, 1};

    sizes.clear();
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) {
            const int start = (x + 1) * column + y + 1;
            const std::uint8_t color = padded[static_cast<std::size_t>(start)];
            if (color == 0) continue;
            // A node is cleared when it joins the group, not when its neighbours are looked at;
            // otherwise two members could both add it and the size would be too large.
            padded[static_cast<std::size_t>(start)] = 0;
            members.assign(1, start);
            // members is both the queue and the finished group. It grows inside the loop, so it is
            // walked by index: push_back may move its memory.
            for (std::size_t next = 0; next < members.size(); ++next)
                for (const int step : steps) {
                    const int n = members[next] + step;
                    if (padded[static_cast<std::size_t>(n)] != color) continue;
                    padded[static_cast<std::size_t>(n)] = 0;
                    members.push_back(n);
                }
            const int size = static_cast<int>(members.size());
            // The size is known only once the group is complete, so it is written to the members
            // afterwards.
            for (const int member : members) paddedSize[static_cast<std::size_t>(member)] = size;
            sizes.push_back(size);
        }

    // Copies the sizes out of the bordered layout into the one of BoardModel::Index. Every entry
    // is overwritten, so nothing needs clearing first.
    sizeAt.resize(static_cast<std::size_t>(width * height));
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            sizeAt[board.Index(x, y)] = paddedSize[static_cast<std::size_t>((x + 1) * column + y + 1)];
}

// Needs a stack of at least one block, since carried[0] always stays on (x, y). With blocks A, B,
// C from the bottom, dropped on (2, 1) facing Right, C goes to (3, 1) and B to (4, 1). If (4, 1)
// is taken, B lands on top of C at (3, 1).
void BoardModel::Drop(const ModelStack& stack, int x, int y, Forecast& forecast) {
    forecast.collected.fill(0);
    forecast.boxesOpened = forecast.boxHits = forecast.merges = 0;
    const BlockPile& carried = stack.blocks;
    // carried[0 .. left) is what the moving stack still holds.
    int left = carried.size();
    const glm::ivec2 step = StepOf(stack.direction);
    glm::ivec2 last{x, y};
    // The top block goes first, one per node, until a stack, a hole or the edge stops the line.
    while (left > 1 && step != glm::ivec2(0, 0)) {
        const glm::ivec2 next = last + step;
        if (!Inside(next.x, next.y) || !At(next.x, next.y).playable || !At(next.x, next.y).blocks.empty())
            break;
        At(next.x, next.y).blocks.push_back(carried[--left]);
        last = next;
    }
    // This has to come before the leftovers: when the line could not advance, last is still (x, y)
    // and they must land on top of this block.
    At(x, y).blocks.push_back(carried[0]);
    // Leftovers pile onto the last node reached, the one that was on top landing first.
    ModelCell& pile = At(last.x, last.y);
    for (int i = left - 1; i >= 1; --i) pile.blocks.push_back(carried[i]);
    Merge(forecast);
}

bool BoardModel::Blast(int x, int y, Forecast& forecast) {
    bool any = false;
    // The first pass only looks, so that a blast with no target returns before anything is
    // written.
    for (int bx = x - 1; bx <= x + 1; ++bx)
        for (int by = y - 1; by <= y + 1; ++by)
            if (Inside(bx, by) && (At(bx, by).box > 0 || !At(bx, by).blocks.empty())) any = true;
    if (!any) return false;
    forecast.collected.fill(0);
    forecast.boxesOpened = forecast.boxHits = forecast.merges = 0;
    for (int bx = x - 1; bx <= x + 1; ++bx)
        for (int by = y - 1; by <= y + 1; ++by) {
            if (!Inside(bx, by)) continue;
            ModelCell& cell = At(bx, by);
            // A box shields the blocks in its cell: a box of power 2 goes to 1 and counts as a
            // hit, and the blocks stay even when the hit opens it.
            if (cell.box > 0) {
                ++forecast.boxHits;
                if (--cell.box == 0) ++forecast.boxesOpened;
            } else if (!cell.blocks.empty()) {
                // Only the top block counts as collected; a stack of four adds one to its top
                // colour and the other three vanish uncounted.
                ++forecast.collected[static_cast<std::size_t>(cell.blocks.back())];
                cell.blocks.clear();
            }
        }
    // Merge is not run here, so merges stays 0, and a large group uncovered by an opened box only
    // shows up in groups.
    forecast.groups.Find(*this);
    return true;
}

void BoardModel::Merge(Forecast& forecast) {
    // Every node of a group of mergeCount or more merges at once; the groups found last are those
    // of the board at rest, which the forecast keeps.
    BoardGroups& groups = forecast.groups;
    // The test for a size above 0 keeps nodes without a colour out even if mergeCount were 0;
    // back() below needs a block.
    const auto merging = [&](int size) { return size > 0 && size >= mergeCount; };
    for (int round = 0; round < kMergeRounds; ++round) {
        groups.Find(*this);
        // Counts groups, not nodes: with mergeCount 5, groups of 5, 7 and 3 make two merges.
        const int merges =
            static_cast<int>(std::count_if(groups.Sizes().begin(), groups.Sizes().end(), merging));
        if (merges == 0) return;
        forecast.merges += merges;
        // The sizes stay those found at the start of the round while cells change. A colour
        // uncovered here, or freed from a box, therefore waits for the next round.
        for (int x = 0; x < width; ++x)
            for (int y = 0; y < height; ++y) {
                if (!merging(groups.SizeAt(Index(x, y)))) continue;
                ModelCell& cell = At(x, y);
                const MatColor color = cell.blocks.back();
                // Takes the top block, then with mergeAllInStack the rest of the same-coloured run
                // below it. From A, B, B, B with B on top, three blocks go and A shows; without
                // the flag only one goes.
                do {
                    cell.blocks.pop_back();
                    ++forecast.collected[static_cast<std::size_t>(color)];
                } while (mergeAllInStack && !cell.blocks.empty() && cell.blocks.back() == color);
                // Each merging node hits the boxes beside it separately, so a box of power 3 next
                // to two of them is left with 1.
                for (const glm::ivec2 d : kNeighbours) {
                    if (!Inside(x + d.x, y + d.y)) continue;
                    ModelCell& neighbour = At(x + d.x, y + d.y);
                    // Also skips a box opened earlier in this round, which keeps its power from
                    // going below 0 and extra hits from being counted.
                    if (neighbour.box == 0) continue;
                    ++forecast.boxHits;
                    if (--neighbour.box == 0) ++forecast.boxesOpened;
                }
            }
    }
    // Reached only when the round limit ran out. The last round changed the board after its
    // search, so the groups must be found once more.
    groups.Find(*this);
}

}  // namespace Stackfold::Tools
