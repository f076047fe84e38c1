// The forecast's copy of the board and the move played on it. Each step mirrors a step of the
// stack manager's placing routine (settle, flip or slide, leftovers, merge loop, chained unfold)
// and of the merge manager (one merge step, the box hits after it).
#include "game/board/DropForecast.h"

#include <algorithm>
#include <stdexcept>

#include "configuration/GameplayConfiguration.h"
#include "engine/core/Random.h"
#include "game/board/Block.h"
#include "game/board/BoardSearches.h"
#include "game/board/Box.h"
#include "game/board/GridManager.h"
#include "game/board/GridNode.h"
#include "game/board/Stack.h"

namespace Stackfold {

namespace {

// Pops all but the bottom block, top first.
BlockPile PopAllButOne(BlockPile& pile) {
    // For a pile [A, B, C], bottom first, this returns [C, B] and leaves [A]. A pile of one block
    // or none comes back unchanged, with an empty result.
    BlockPile popped;
    while (pile.size() > 1) popped.push_back(pile.pop_back());
    return popped;
}

// Adds the blocks in index order, so the first entry of `added` ends up lowest. Given a top-first
// pile from PopAllButOne, this turns the blocks upside down.
void Append(BlockPile& pile, const BlockPile& added) {
    for (int i = 0; i < added.size(); ++i) pile.push_back(added[i]);
}

}  // namespace

// At Capacity the bottom colour makes room: the 63rd push shifts entries 1 to 61 down by one and
// writes the new top at index 61. The overflow flag outlives pop_back and clear, which touch only
// the count, and travels with a copied pile.
void BlockPile::push_back(MatColor color) {
    if (count == Capacity) {
        std::copy(colors.begin() + 1, colors.end(), colors.begin());
        --count;
        overflowed = true;
    }
    colors[count++] = static_cast<std::uint8_t>(color);
}

ForecastStack ForecastStack::Of(const Stack& stack) {
    ForecastStack copy;
    for (const Block* block : stack.Blocks()) copy.Blocks.push_back(block->GetMatColor());
    copy.Direction = stack.UnfoldDirection;
    return copy;
}

DropRules DropRules::From(const GameplayConfiguration& gameplay) {
    return {gameplay.PlayedUnfoldMode(), gameplay.FlipAnimation, gameplay.PlayedMergeCount(),
            gameplay.PlayedMergeAllInStack()};
}

ForecastBoard ForecastBoard::Read(const GridManager& grid, const GameplayConfiguration& gameplay) {
    ForecastBoard board;
    board.width = grid.Width();
    board.height = grid.Height();
    board.rules = DropRules::From(gameplay);
    board.nodes.resize(static_cast<std::size_t>(board.width * board.height));
    for (const GridNode* node : grid.Nodes()) {
        // Nodes are placed by their own coordinates, so the copy does not depend on the order in
        // which the grid lists them. The vector has to be sized before this.
        ForecastNode& copy = board.At(node->X, node->Y);
        copy.X = node->X;
        copy.Y = node->Y;
        copy.Position = node->Position;
        copy.IsEnabled = node->IsEnabled;
        copy.HasStack = node->HasStack();
        if (copy.HasStack) {
            for (const Block* block : node->Content->Blocks()) copy.Blocks.push_back(block->GetMatColor());
            copy.Direction = node->Content->UnfoldDirection;
        }
        copy.HasBox = node->HasBox();
        copy.BoxPower = copy.HasBox ? node->Box->BoxPower : 0;
        // The neighbour lists are copied, not rewired, which keeps the grid's own order for the
        // searches that walk them. There is room for four per node.
        for (const GridNode* neighbor : node->Neighbors)
            copy.neighbors[static_cast<std::size_t>(copy.neighborCount++)] =
                board.Index(neighbor->X, neighbor->Y);
    }
    board.order.resize(board.nodes.size());
    for (std::size_t i = 0; i < board.order.size(); ++i) board.order[i] = static_cast<int>(i);
    return board;
}

ForecastBoard::ForecastBoard(int width_, int height_, const DropRules& rules_)
    : width(width_), height(height_), rules(rules_) {
    // Checked before the resize, because a negative product would turn into a huge size. Zero is
    // accepted and gives a board without nodes.
    if (width < 0 || height < 0) throw std::invalid_argument("A forecast board cannot have a negative size");
    nodes.resize(static_cast<std::size_t>(width * height));
    // Positions are centred on zero: a width of 5 puts the columns at -2 to 2, a width of 4 at
    // -1.5 to 1.5.
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) {
            ForecastNode& node = At(x, y);
            node.X = x;
            node.Y = y;
            // Where the grid puts its nodes, without the board's offset: only distances matter here.
            node.Position = {static_cast<float>(x) - static_cast<float>(width - 1) * 0.5f, 0.0f,
                             static_cast<float>(y) - static_cast<float>(height - 1) * 0.5f};
            node.IsEnabled = true;
        }
    order.resize(nodes.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    // Has to follow the loop: wiring reads each node's coordinates and IsEnabled, which is false
    // until the loop sets it.
    WireNeighbors();
}

// The coordinates must lie in the grid, since At does not check them. Turning a node into a hole
// empties it, so enabling it again gives a free node, not its former content.
void ForecastBoard::SetEnabled(int x, int y, bool enabled) {
    ForecastNode& node = At(x, y);
    node.IsEnabled = enabled;
    if (!enabled) {
        node.HasStack = node.HasBox = false;
        node.Blocks.clear();
        node.BoxPower = 0;
        node.Direction = UnfoldDirection::Static;
    }
    WireNeighbors();
}

void ForecastBoard::WireNeighbors() {
    // As the grid wires them: left, right, down, up; holes are nobody's neighbour.
    for (ForecastNode& node : nodes) {
        // Only the count is reset; old indices past it stay in the array but are outside the span
        // that Neighbors returns. This is what lets SetEnabled rewire the board repeatedly.
        node.neighborCount = 0;
        const int around[4][2] = {
            {node.X - 1, node.Y}, {node.X + 1, node.Y}, {node.X, node.Y - 1}, {node.X, node.Y + 1}};
        for (const auto& [x, y] : around)
            if (IsInGrid(x, y) && At(x, y).IsEnabled)
                node.neighbors[static_cast<std::size_t>(node.neighborCount++)] = Index(x, y);
    }
}

int ForecastBoard::FreeCount() const {
    return static_cast<int>(
        std::count_if(nodes.begin(), nodes.end(), [](const ForecastNode& n) { return n.IsFree(); }));
}

int ForecastBoard::PlayableCount() const {
    return static_cast<int>(
        std::count_if(nodes.begin(), nodes.end(), [](const ForecastNode& n) { return n.IsEnabled; }));
}

// Up means a larger Y and Right a larger X: from (2, 3), Up gives (2, 4). The result may hold a
// stack or a box, so callers test that themselves. Null stands for an edge, a hole or a Static
// direction.
ForecastBoard::Node ForecastBoard::NeighbourInDirection(Node node, UnfoldDirection direction) const {
    const ForecastNode& from = nodes[static_cast<std::size_t>(node)];
    for (const int index : Neighbors(node)) {
        const ForecastNode& neighbor = nodes[static_cast<std::size_t>(index)];
        const bool sameColumn = neighbor.X == from.X;
        const bool sameRow = neighbor.Y == from.Y;
        switch (direction) {
            case UnfoldDirection::Up:
                if (sameColumn && neighbor.Y > from.Y) return index;
                break;
            case UnfoldDirection::Down:
                if (sameColumn && neighbor.Y < from.Y) return index;
                break;
            case UnfoldDirection::Left:
                if (sameRow && neighbor.X < from.X) return index;
                break;
            case UnfoldDirection::Right:
                if (sameRow && neighbor.X > from.X) return index;
                break;
            default:
                return Null;
        }
    }
    return Null;
}

std::optional<DropOutcome> ForecastBoard::Drop(const ForecastStack& stack, int x, int y) {
    // The grid test has to come before At, which indexes without a check. An empty stack is
    // refused because Play asks the search for one target fewer than there are blocks. All tests
    // run before anything on the board changes.
    if (!BoardSearches::IsKnownUnfoldMode(rules.Mode) || !IsInGrid(x, y) || !At(x, y).IsFree() ||
        stack.Blocks.empty())
        return std::nullopt;
    DropOutcome outcome;
    if (rules.Mode == UnfoldMode::Random)
        Engine::Random::WithoutAdvancing([&] { Play(Index(x, y), stack, outcome); });
    else
        Play(Index(x, y), stack, outcome);
    // Tested after the move, as leftovers piled up along the way can overflow a node's pile too.
    // Exact is only ever lowered here, so a false set by Play stays.
    if (stack.Blocks.Overflowed() ||
        std::any_of(nodes.begin(), nodes.end(), [](const ForecastNode& n) { return n.Blocks.Overflowed(); }))
        outcome.Exact = false;
    return outcome;
}

void ForecastBoard::Play(Node start, const ForecastStack& stack, DropOutcome& outcome) {
    // The search runs before the stack settles: the start node is still free then.
    BoardSearches::Steps<Node> steps =
        BoardSearches::NodesToFill(*this, rules.Mode, start, stack.Blocks.size() - 1, stack.Direction);
    // This reference stays valid because the node vector is not resized during a move.
    ForecastNode& startNode = NodeAt(start);
    startNode.HasStack = true;
    startNode.Blocks = stack.Blocks;
    Unfold(start, steps, stack.Direction, outcome);

    bool merged = false;
    for (;;) {
        // The call stands left of the || on purpose: the other way round, an earlier merge would
        // short-circuit it and later unfolds would never be merged.
        merged = MergeUntilQuiet(outcome) || merged;
        const Node next = NextChainedNode();
        if (next == Null) return;
        if (outcome.Unfolds >= MaxUnfolds) {
            outcome.Exact = false;
            return;
        }
        // The merge's effects drew from the generator before this search does.
        if (rules.Mode == UnfoldMode::Random && merged) outcome.Exact = false;
        // NextChainedNode returns only nodes with at least two blocks, so the search below is
        // asked for at least one target.
        const ForecastNode& chained = NodeAt(next);
        const UnfoldDirection direction = chained.Direction;
        steps = BoardSearches::NodesToFill(*this, rules.Mode, next, chained.Blocks.size() - 1, direction);
        Unfold(next, steps, direction, outcome);
    }
}

// Takes [A, B, C, D], bottom first, with three targets: flipping gives them D, C, B in turn,
// sliding gives B, C, D, and A stays at the start either way. With fewer targets some blocks are
// left over, and these are piled on the last target or fall.
void ForecastBoard::Unfold(Node start, const BoardSearches::Steps<Node>& steps, UnfoldDirection direction,
                           DropOutcome& outcome) {
    ++outcome.Unfolds;
    const bool noTargets = steps.empty();
    const Node lastTarget = noTargets ? start : steps.back().to;
    // Without this, NextChainedNode could pick the same node again. Leftovers piled back on the
    // start restore its direction below.
    NodeAt(start).Direction = UnfoldDirection::Static;

    // Flipping sends the start stack's top block to each target in turn; sliding carries all but
    // the bottom block of the stack last reached on to the next target.
    Node moving = start;
    for (const auto& step : steps) {
        ForecastNode& target = NodeAt(step.to);
        BlockPile moved;
        if (rules.FlipAnimation) {
            BlockPile& source = NodeAt(start).Blocks;
            if (source.empty()) continue;
            moved.push_back(source.pop_back());
        } else {
            BlockPile topFirst = PopAllButOne(NodeAt(moving).Blocks);
            // The popped blocks are top first, so they are pushed in reverse to keep their order
            // while sliding.
            for (int i = topFirst.size() - 1; i >= 0; --i) moved.push_back(topFirst[i]);
            moving = step.to;
        }
        if (!target.HasStack) {
            target.HasStack = true;
            target.Blocks.clear();
            target.Direction = UnfoldDirection::Static;
        }
        Append(target.Blocks, moved);
    }

    // When flipping, `moving` is still the start; when sliding, it is the last target reached.
    // With [A, B, C, D] and a single target, flipping ends with [D, C, B] there and sliding with
    // [B, D, C]. With no target, the start itself becomes [A, D, C, B].
    const BlockPile leftovers = PopAllButOne(NodeAt(moving).Blocks);
    if (leftovers.empty()) return;
    if (PilesLeftovers(lastTarget, noTargets, direction)) {
        // Top first: the block that was on top lands first.
        ForecastNode& pile = NodeAt(lastTarget);
        Append(pile.Blocks, leftovers);
        // Keeping the direction lets this pile unfold later, once a merge or a broken box clears
        // the node ahead.
        pile.Direction = direction;
    } else {
        // PopAllButOne has already taken these blocks off the board, so they only need counting.
        outcome.Fallen += leftovers.size();
    }
}

bool ForecastBoard::PilesLeftovers(Node lastTarget, bool noTargets, UnfoldDirection direction) const {
    if (!HasStack(lastTarget)) return false;
    switch (rules.Mode) {
        case UnfoldMode::OneDirectionAndFall:
            return false;
        case UnfoldMode::OneDirectionAndStackAndFall:
            // A stack or a box stopped the line: pile. An edge or a hole did: fall off.
            return noTargets || NeighbourInDirection(lastTarget, direction) != Null;
        default:
            return true;
    }
}

bool ForecastBoard::MergeUntilQuiet(DropOutcome& outcome) {
    bool any = false;
    for (int merges = 0;; ++merges) {
        // Searched afresh each step, because popped blocks uncover new top colours and opened
        // boxes reveal their stacks.
        const std::vector<Node> merging = BoardSearches::NodesToMerge(*this, order, rules.MergeCount);
        if (merging.empty()) return any;
        any = true;
        // The boxes next to the merged nodes, once per merged neighbour, found before anything goes.
        std::vector<Node> hits;
        for (const Node node : merging)
            for (const Node neighbor : Neighbors(node))
                if (HasBox(neighbor)) hits.push_back(neighbor);

        ++outcome.Merges;
        // Must run before the pops below, which change the top colour being read.
        outcome.GoalCredit[static_cast<std::size_t>(TopColor(merging.front()))] +=
            static_cast<int>(merging.size());
        for (const Node node : merging) {
            ForecastNode& merged = NodeAt(node);
            const MatColor color = merged.TopColor();
            // Pops at least once, so each merging node must hold a block. From [A, B, B] this
            // takes one B, or both when MergeAllInStack is set.
            do {
                merged.Blocks.pop_back();
                ++outcome.Collected[static_cast<std::size_t>(color)];
            } while (rules.MergeAllInStack && !merged.Blocks.empty() && merged.Blocks.back() == color);
            if (merged.Blocks.empty()) {
                merged.HasStack = false;
                merged.Direction = UnfoldDirection::Static;
            }
        }

        // The game's loop stops counting, and breaking boxes, after this many merges.
        if (merges >= MaxMergesPerUnfold) return any;
        // Since `merges` starts at 0, twenty steps per call get this far. A twenty-first still
        // removes its blocks and counts in Merges and GoalCredit, but adds no combo and hits no
        // box.
        ++outcome.Combo;
        for (const Node node : hits) {
            ForecastNode& boxed = NodeAt(node);
            // A box beside several merged nodes is listed several times, and an earlier entry may
            // already have broken it. With BoxPower 2 and three entries, the second breaks it and
            // the third is skipped.
            if (!boxed.HasBox) continue;
            ++outcome.BoxHits;
            if (--boxed.BoxPower > 0) continue;
            // HasStack and Blocks stay as they are, so a stack inside the box can now merge or
            // unfold.
            boxed.HasBox = false;
            boxed.BoxPower = 0;
            ++outcome.BoxesOpened;
        }
    }
}

// Returns the first match in column order; Play asks again after each unfold and its merges,
// because both can open or block the way. Stacks inside boxes wait until the box is gone.
ForecastBoard::Node ForecastBoard::NextChainedNode() const {
    for (const Node node : order) {
        const ForecastNode& n = nodes[static_cast<std::size_t>(node)];
        if (!n.HasStack || n.Blocks.size() < 2 || n.HasBox || n.Direction == UnfoldDirection::Static)
            continue;
        const Node ahead = NeighbourInDirection(node, n.Direction);
        if (ahead != Null && !HasStack(ahead) && !HasBox(ahead)) return node;
    }
    return Null;
}

}  // namespace Stackfold
