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

// Large enough for Box itself to be an index. A MatColor value above Box would index past the end
// of Forecast::collected.
constexpr int kColorSlots = static_cast<int>(MatColor::Box) + 1;

// Up is +y and right is +x. Any other direction gives a zero step, which Drop takes as "does not
// unfold".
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

// Sides only: diagonal nodes neither join a group nor hit a box.
constexpr glm::ivec2 kNeighbours[4] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

}  // namespace

// Copies everything the forecast needs, so drops can be tried on the model without touching the
// running game.
BoardModel BoardModel::Read(const BotGame& game) {
    BoardModel model;
    const GridManager& grid = game.Grid();
    model.width = grid.Width();
    model.height = grid.Height();
    model.mergeCount = game.Gameplay().MergeCount;
    model.mergeAllInStack = game.Gameplay().MergeAllInStack;
    model.cells.resize(static_cast<std::size_t>(model.width * model.height));
    for (const GridNode* node : grid.Nodes()) {
        ModelCell& cell = model.At(node->X, node->Y);
        cell.playable = node->IsEnabled;
        // A present box counts as at least 1 even if its power reads 0 or less; with 0 the model
        // would take the node for one without a box.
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

int BoardModel::PlayableCount() const {
    return static_cast<int>(
        std::count_if(cells.begin(), cells.end(), [](const ModelCell& c) { return c.playable; }));
}

// Flood fill from (x, y) over side neighbours with the same top colour. Boxed and empty nodes
// count 0 and also stop the fill.
int BoardModel::GroupSize(int x, int y) const {
    const ModelCell& start = At(x, y);
    if (start.blocks.empty() || start.box > 0) return 0;
    const MatColor color = start.blocks.back();
    std::vector<glm::ivec2> open{{x, y}};
    std::vector<bool> seen(cells.size(), false);
    // Nodes are marked when queued, not when visited; otherwise a node reached from two sides
    // would be counted twice. The index is column by column as in At: with height 8, node (2, 3)
    // is 2 * 8 + 3 = 19.
    seen[static_cast<std::size_t>(x * height + y)] = true;
    int size = 0;
    while (!open.empty()) {
        const glm::ivec2 at = open.back();
        open.pop_back();
        ++size;
        for (const glm::ivec2 d : kNeighbours) {
            const glm::ivec2 n = at + d;
            if (!Inside(n.x, n.y)) continue;
            const std::size_t index = static_cast<std::size_t>(n.x * height + n.y);
            const ModelCell& cell = cells[index];
            if (seen[index] || cell.box > 0 || cell.blocks.empty() || cell.blocks.back() != color) continue;
            seen[index] = true;
            open.push_back(n);
        }
    }
    return size;
}

// Changes this model, so callers drop on a copy. The stack must hold at least one block, because
// the bottom one is taken without a check. Example: A, B, C (bottom first) dropped at (2, 3) going
// right puts C on (3, 3), B on (4, 3) and A on (2, 3). If (4, 3) is taken, B lands on top of C
// instead.
Forecast BoardModel::Drop(const ModelStack& stack, int x, int y) {
    Forecast forecast;
    forecast.collected.assign(kColorSlots, 0);
    std::vector<MatColor> carried = stack.blocks;
    const glm::ivec2 step = StepOf(stack.direction);
    glm::ivec2 last{x, y};
    // The top block goes first, one per node, until a stack, a hole or the edge stops the line.
    while (carried.size() > 1 && step != glm::ivec2(0, 0)) {
        const glm::ivec2 next = last + step;
        if (!Inside(next.x, next.y) || !At(next.x, next.y).playable || !At(next.x, next.y).blocks.empty())
            break;
        At(next.x, next.y).blocks.push_back(carried.back());
        carried.pop_back();
        last = next;
    }
    ModelCell& start = At(x, y);
    // The bottom block is placed before the leftovers, because the last node reached may be the
    // start itself when the line was stopped at once.
    start.blocks.push_back(carried.front());
    if (carried.size() > 1) {
        ModelCell& pile = At(last.x, last.y);
        // Leftovers go on from the top down, without the bottom block: carried A, B, C adds C,
        // then B.
        pile.blocks.insert(pile.blocks.end(), carried.rbegin(), carried.rend() - 1);
    }
    Merge(forecast);
    return forecast;
}

// Each round first marks all groups that are large enough and only then takes blocks off, so one
// group's collection can't change how another is measured. New top colours and opened boxes can
// form groups in the next round. It ends at the first round without a merge, or after 20.
void BoardModel::Merge(Forecast& forecast) {
    for (int round = 0; round < 20; ++round) {
        std::vector<bool> merged(cells.size(), false);
        bool any = false;
        for (int x = 0; x < width; ++x)
            for (int y = 0; y < height; ++y) {
                const std::size_t index = static_cast<std::size_t>(x * height + y);
                // A marked node belongs to a group already counted, so each group adds one merge
                // however many nodes it has.
                if (merged[index] || GroupSize(x, y) < mergeCount) continue;
                any = true;
                ++forecast.merges;
                // Mark the group (the same walk as GroupSize, keeping the nodes).
                const MatColor color = At(x, y).blocks.back();
                std::vector<glm::ivec2> open{{x, y}};
                merged[index] = true;
                while (!open.empty()) {
                    const glm::ivec2 at = open.back();
                    open.pop_back();
                    for (const glm::ivec2 d : kNeighbours) {
                        const glm::ivec2 n = at + d;
                        if (!Inside(n.x, n.y)) continue;
                        const std::size_t ni = static_cast<std::size_t>(n.x * height + n.y);
                        const ModelCell& cell = cells[ni];
                        if (merged[ni] || cell.box > 0 || cell.blocks.empty() || cell.blocks.back() != color)
                            continue;
                        merged[ni] = true;
                        open.push_back(n);
                    }
                }
            }
        if (!any) return;
        for (int x = 0; x < width; ++x)
            for (int y = 0; y < height; ++y) {
                if (!merged[static_cast<std::size_t>(x * height + y)]) continue;
                ModelCell& cell = At(x, y);
                const MatColor color = cell.blocks.back();
                // At least one block goes. With mergeAllInStack the whole run of that colour on
                // top goes: A, B, B leaves A; without it, A, B.
                do {
                    cell.blocks.pop_back();
                    ++forecast.collected[static_cast<std::size_t>(color)];
                } while (mergeAllInStack && !cell.blocks.empty() && cell.blocks.back() == color);
                for (const glm::ivec2 d : kNeighbours) {
                    if (!Inside(x + d.x, y + d.y)) continue;
                    ModelCell& neighbour = At(x + d.x, y + d.y);
                    if (neighbour.box == 0) continue;
                    ++forecast.boxHits;
                    // Hits are per merged node, not per group: a box of power 3 beside two merged
                    // nodes drops to 1 in one round. At 0 it is skipped from then on, so it is
                    // counted as opened once.
                    if (--neighbour.box == 0) ++forecast.boxesOpened;
                }
            }
    }
}

}  // namespace Stackfold::Tools
