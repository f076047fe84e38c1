// The stack manager's placing routines: a dropped (or chained) stack settles on its node, unfolds
// one pair at a time by flipping single blocks or sliding the rest of the stack forward, piles or
// drops its leftovers, then merges until the board is quiet and hands over to the next unfold.
#include <algorithm>

#include "configuration/GameplayConfiguration.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Haptics.h"
#include "engine/signals/SignalBus.h"
#include "engine/tween/Tweens.h"
#include "game/board/Block.h"
#include "game/board/GridManager.h"
#include "game/board/GridNode.h"
#include "game/board/GridSearch.h"
#include "game/board/MergeManager.h"
#include "game/board/Stack.h"
#include "game/move/DropPreview.h"
#include "game/move/ILevelManager.h"
#include "game/move/IObjectivesManager.h"
#include "game/move/StackHolder.h"
#include "game/move/StackManager.h"
#include "game/signals/Signals.h"

namespace Stackfold {

namespace {

const glm::vec3 Up{0.0f, 1.0f, 0.0f};

// The edge a leftover block tips over, and the axis it turns about, for each direction.
struct FallHinge {
    glm::vec3 pivotOffset;
    glm::vec3 axis;
};

FallHinge HingeFor(UnfoldDirection direction) {
    switch (direction) {
        case UnfoldDirection::Up:
            return {{0.0f, 0.0f, 0.5f}, {1.5f, 0.0f, 0.0f}};
        case UnfoldDirection::Down:
            return {{0.0f, 0.0f, -0.5f}, {-1.5f, 0.0f, 0.0f}};
        case UnfoldDirection::Left:
            return {{-0.5f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.5f}};
        case UnfoldDirection::Right:
            return {{0.5f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.5f}};
        default:
            return {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}};
    }
}

}  // namespace

void StackManager::UnfoldStack(GridNode* startNode) {
    StartUnfolding(startNode);
}

UnfoldPairs StackManager::PairsFor(const Stack& stack, GridNode* startNode) const {
    const UnfoldMode mode = gameplayConfiguration->PlayedUnfoldMode();
    if (!IsKnownUnfoldMode(mode) || !startNode) return UnfoldPairs{};
    return GridSearch::GetNodesToFill(mode, startNode, stack.Count() - 1, stack.UnfoldDirection);
}

bool StackManager::StartUnfolding(GridNode* startNode) {
    Stack* stack = move.stack.Get();
    if (!stack) return false;
    const UnfoldPairs pairs = PairsFor(*stack, startNode);
    if (!pairs) {
        ReturnStack();
        return false;
    }

    Unfolding unfolding;
    unfolding.startNode = startNode;
    unfolding.pairs = *pairs;
    unfolding.startDirection = stack->UnfoldDirection;
    // With nowhere to go, the start node is the last target: leftovers go back onto it (or fall past it).
    unfolding.noTargets = pairs->empty();
    unfolding.lastTarget = unfolding.noTargets ? startNode : pairs->back().to;

    move.state = MoveState::Placing;
    if (dropPreview) dropPreview->Hide();
    if (gameplayConfiguration->FlipAnimation)
        StartRoutine(PlaceFlip(std::move(unfolding), stack));
    else
        StartRoutine(PlaceSlide(std::move(unfolding), stack));
    signalBus->Fire(Signals::PutGroupNodeToGrid{});
    return true;
}

Engine::Routine StackManager::SettleOnStartNode(GridNode* startNode, Engine::Ref<Stack> stack) {
    signalBus->Fire(Signals::LockInput(true, InputType::All, 0));
    // The stack has left its slot; the slot no longer answers for it (a refill or the level's end
    // must not take a stack off the board).
    if (move.holder && move.holder->MyStack == stack) move.holder->MyStack.Reset();
    followTween.Kill();
    stack->ToggleCollider(false);
    // The node is taken from the moment of the drop.
    startNode->Content = stack;
    Engine::Tweens::Move(stack->transform(), startNode->Position, SettleDuration);
    co_await Engine::WaitForSeconds{SettleDuration};
}

Engine::Routine StackManager::PlaceFlip(Unfolding unfolding, Engine::Ref<Stack> stack) {
    co_await SettleOnStartNode(unfolding.startNode, stack);
    if (!stack) {
        EndMove();
        co_return;
    }

    stack->Squeeze();
    stack->IsInDock = false;
    stack->SetUnfloldDirection(UnfoldDirection::Static, 0);
    stack->UpdateNumberOfBlocks();
    co_await Engine::WaitForSeconds{gameplayConfiguration->SqueezeDuration};

    for (int landed = 0; !unfolding.pairs.empty() && stack; ++landed) {
        FillLayer_Flip(unfolding, stack.Get());
        co_await Engine::WaitForSeconds{gameplayConfiguration->FlipDuration};
        Engine::Haptics::Medium();
        signalBus->Fire(Signals::BlockLanded(landed));
    }
    if (!stack) {
        EndMove();
        co_return;
    }

    const std::vector<Block*> leftovers = stack->PopAllButOne();
    if (!leftovers.empty()) {
        Engine::Haptics::Failure();
        if (PilesLeftovers(unfolding))
            PileOnto(unfolding.lastTarget, leftovers, unfolding.startDirection)->Grow();
        else
            FallBlocks(unfolding.startDirection, unfolding.lastTarget, leftovers);
    }
    co_await FinishPlacement(!leftovers.empty());
}

Engine::Routine StackManager::PlaceSlide(Unfolding unfolding, Engine::Ref<Stack> stack) {
    co_await SettleOnStartNode(unfolding.startNode, stack);
    if (!stack) {
        EndMove();
        co_return;
    }

    stack->IsInDock = false;
    stack->SetUnfloldDirection(UnfoldDirection::Static, 0);
    stack->UpdateNumberOfBlocks();
    move.slideStack = stack;

    for (int landed = 0; !unfolding.pairs.empty() && move.slideStack; ++landed) {
        FillLayer_Slide(unfolding);
        co_await Engine::WaitForSeconds{gameplayConfiguration->SlideDuration};
        Engine::Haptics::Medium();
        signalBus->Fire(Signals::BlockLanded(landed));
    }
    if (!move.slideStack) {
        EndMove();
        co_return;
    }

    // The moving stack now stands on the last target; what it still carries are the leftovers.
    move.stack = move.slideStack;
    const std::vector<Block*> leftovers = move.slideStack->PopAllButOne();
    if (!leftovers.empty()) {
        if (PilesLeftovers(unfolding)) {
            Stack* piled = PileOnto(unfolding.lastTarget, leftovers, unfolding.startDirection);
            if (gameplayConfiguration->PlayedUnfoldMode() == UnfoldMode::OneDirectionAndStackAndFall)
                piled->Shake(unfolding.startDirection);
            else
                piled->Grow();
        } else {
            FallBlocks(unfolding.startDirection, unfolding.lastTarget, leftovers);
        }
    }
    co_await FinishPlacement(!leftovers.empty());
}

void StackManager::FillLayer_Flip(Unfolding& unfolding, Stack* stack) {
    const NodePair pair = unfolding.pairs.front();
    unfolding.pairs.erase(unfolding.pairs.begin());
    Block* block = stack->Pop();
    if (!block) return;

    Stack* target = pair.to->Content.Get();
    if (!target) {
        target = CreateStack(pair.to->Position);
        target->Initialize(false, std::vector<Block*>{block});
        pair.to->Content = target;
    } else {
        target->AddBlock(block);
    }

    // Half a turn about the midpoint between the nodes, raised to half the landing height, lands
    // the block from `from`'s floor exactly on top of the target stack.
    const float h = gameplayConfiguration->GrowThresholds.y * static_cast<float>(target->Count() - 1);
    const glm::vec3 from = pair.from->Position;
    const glm::vec3 to = pair.to->Position;
    const glm::vec3 d = to - from;
    Engine::Transform* blockTR = block->transform();
    blockTR->SetPosition(from);
    if (glm::length(d) > 1e-5f) blockTR->LookAt(to);
    block->Jump(target->transform(), Up * h, (from + to + Up * h) / 2.0f, glm::vec3(d.z, 0.0f, -d.x),
                gameplayConfiguration->FlipDuration, 0.0f, false);
}

void StackManager::FillLayer_Slide(Unfolding& unfolding) {
    const NodePair pair = unfolding.pairs.front();
    unfolding.pairs.erase(unfolding.pairs.begin());
    Stack* source = move.slideStack.Get();
    std::vector<Block*> moved = source->PopAllButOne();
    std::reverse(moved.begin(), moved.end());

    Stack* target = pair.to->Content.Get();
    int below = 0;
    if (!target) {
        target = CreateStack(pair.to->Position);
        target->Initialize(false, moved);
        pair.to->Content = target;
    } else {
        // The group lands on top of what the node already holds, sliding from where it is.
        below = target->Count();
        std::vector<glm::vec3> where;
        for (Block* block : moved) where.push_back(block->GetPosition());
        target->AddBlocks(moved);
        for (size_t i = 0; i < moved.size(); ++i) moved[i]->SetPosition(where[i]);
    }
    move.slideStack = target;

    const float spacing = gameplayConfiguration->GrowThresholds.y;
    for (size_t i = 0; i < moved.size(); ++i) {
        const glm::vec3 end =
            pair.to->Position + Up * spacing * static_cast<float>(below + static_cast<int>(i));
        moved[i]->Slide(target->transform(), end, glm::vec3(0.0f), gameplayConfiguration->SlideDuration, 0.0f,
                        false);
    }
}

bool StackManager::PilesLeftovers(const Unfolding& unfolding) const {
    if (!unfolding.lastTarget || !unfolding.lastTarget->HasStack()) return false;
    switch (gameplayConfiguration->PlayedUnfoldMode()) {
        case UnfoldMode::OneDirectionAndFall:
            return false;
        case UnfoldMode::OneDirectionAndStackAndFall:
            // A stack or a box stopped the line: pile. An edge or a hole did: fall off.
            return unfolding.noTargets ||
                   unfolding.lastTarget->GetNeighbourInDirection(unfolding.startDirection) != nullptr;
        default:
            return true;
    }
}

Stack* StackManager::PileOnto(GridNode* node, const std::vector<Block*>& blocks,
                              UnfoldDirection startDirection) {
    Stack* target = node->Content.Get();
    target->IsInDock = false;
    std::vector<glm::vec3> where;
    for (Block* block : blocks) where.push_back(block->GetPosition());
    target->AddBlocks(blocks);
    for (size_t i = 0; i < blocks.size(); ++i) blocks[i]->SetPosition(where[i]);
    target->SetUnfloldDirection(startDirection, 0);
    target->UpdateNumberOfBlocks();
    return target;
}

void StackManager::FallBlocks(UnfoldDirection startUnfoldDir, GridNode* stackGrowGN,
                              const std::vector<Block*>& removedBlocks) {
    const glm::vec3 p = stackGrowGN->Position;
    const FallHinge hinge = HingeFor(startUnfoldDir);
    for (size_t i = 0; i < removedBlocks.size(); ++i) {
        removedBlocks[i]->SetPosition(p);
        removedBlocks[i]->FallOff(p + hinge.pivotOffset, hinge.axis, gameplayConfiguration->FlipDuration,
                                  static_cast<int>(i));
    }
}

Engine::Routine StackManager::FinishPlacement(bool hadLeftovers) {
    if (hadLeftovers) co_await Engine::WaitForSeconds{gameplayConfiguration->FullGrowDuration()};
    co_await Engine::NextFrame{};

    int merges = 0;
    while (mergeManager->TryMerge()) {
        // A runaway board stops counting (and breaking boxes) after this many merges.
        if (merges >= MaxMergesPerRoutine) break;
        ++merges;
        ++combo;
        co_await Engine::WaitForSeconds{gameplayConfiguration->DestroyBlockDuration};
        if (mergeManager->BreakBoxes()) co_await Engine::WaitForSeconds{gameplayConfiguration->BreakBoxDelay};
    }

    if (GridNode* next = NextChainedNode()) {
        move.stack = next->Content;
        // The chained routine finishes the move.
        if (StartUnfolding(next)) co_return;
    }
    EndMove();
}

GridNode* StackManager::NextChainedNode() const {
    for (GridNode* node : gridManager->NodesWithHeightStacks()) {
        if (node->HasBox()) continue;
        const UnfoldDirection direction = node->Content->UnfoldDirection;
        if (direction == UnfoldDirection::Static) continue;
        const GridNode* ahead = node->GetNeighbourInDirection(direction);
        if (ahead && !ahead->HasStack() && !ahead->HasBox()) return node;
    }
    return nullptr;
}

void StackManager::TryUnfoldStacks() {
    if (move.state != MoveState::Idle) return;
    for (GridNode* node : gridManager->NodesWithHeightStacks()) {
        if (node->HasBox()) continue;
        const GridNode* ahead = node->GetNeighbourInDirection(node->Content->UnfoldDirection);
        if (ahead && !ahead->HasStack()) {
            // Idle has no slot: the board stack unfolds where it stands.
            move.stack = node->Content;
            StartUnfolding(node);
            return;
        }
    }
}

void StackManager::EndMove() {
    if (combo > 1) {
        signalBus->Fire(Signals::ShowCombo(combo));
    }
    // The board is quiet: the level is decided now, unless a collection is still flying to its goal
    // (its landing decides then). A merge that no goal counts sends nothing and must not leave
    // the level undecided.
    // Asked once the move is over (nothing in hand, nothing unfolding), so that the level counts it
    // as finished.
    const bool collecting = objectivesManager && objectivesManager->GoalEffectsInFlight();
    ResetMove();
    if (!collecting && levelManager) levelManager->CheckLevelWin();
    SpawnInputStack(false);
    signalBus->Fire(Signals::LockInput(false, InputType::All, 0));
}

}  // namespace Stackfold
