// One merge step and the box hits that follow it.
#include "game/board/MergeManager.h"

#include <algorithm>
#include <limits>

#include "configuration/GameplayConfiguration.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/signals/SignalBus.h"
#include "engine/tween/Tweens.h"
#include "game/board/Block.h"
#include "game/board/GridNode.h"
#include "game/board/GridSearch.h"
#include "game/board/NodeVisual.h"
#include "game/board/Stack.h"
#include "game/signals/Signals.h"

namespace Stackfold {

// Carries out a merge step in two calls that share nodesWithBoxes: TryMerge fills the list and
// BreakBoxes uses it up. TryMerge asks the grid search for the merging nodes, notes the boxes
// around them, announces the merge, then pops blocks from each stack. The board data changes
// inside the call, while shrinking and bursting are queued with growing delays. BreakBoxes belongs
// after TryMerge and before the next one, which overwrites the list.
void MergeManager::DependencyInjection(GameplayConfiguration* gameplay, GridSearch* search,
                                       Engine::SignalBus* bus) {
    gameplayConfiguration = gameplay;
    gridSearch = search;
    signalBus = bus;
}

bool MergeManager::TryMerge() {
    const std::vector<GridNode*> nodes = gridSearch->GetNodesToMerge();
    // Runs even when nothing merges, so boxes noted by an earlier step are dropped.
    FindBoxesToBreak(nodes);

    MatColor color = MatColor::None;
    if (!nodes.empty()) {
        glm::vec3 centre(0.0f);
        for (GridNode* node : nodes) centre += node->Content->GetPosition();
        centre /= static_cast<float>(nodes.size());
        color = nodes.front()->Content->GetTopColor();

        // The reported place is the stack nearest the average position, not the average itself,
        // which may fall in a gap. For stacks at x 0, 1 and 5 the average is 2 and the one at 1
        // wins; on a tie the earlier node stays.
        glm::vec3 mergePos = nodes.front()->Content->GetPosition();
        float nearest = std::numeric_limits<float>::max();
        for (GridNode* node : nodes) {
            const glm::vec3 p = node->Content->GetPosition();
            const float distance = glm::length(p - centre);
            if (distance < nearest) {
                nearest = distance;
                mergePos = p;
            }
        }
        signalBus->Fire(Signals::MergeStart(color, static_cast<int>(nodes.size()), mergePos));
    }

    const float step = gameplayConfiguration->DestroyStacksDelay;
    for (size_t k = 0; k < nodes.size(); ++k) {
        GridNode* node = nodes[k];
        Stack* stack = node->Content.Get();
        if (!stack) continue;
        const std::vector<Block*> taken =
            gameplayConfiguration->PlayedMergeAllInStack() ? stack->PopTopLayer() : stack->PopTopBlock();
        const float delay = step * static_cast<float>(k);
        // Checked after the pop, which has already detached the blocks, so destroying the stack at
        // `delay` does not cut short their shrinking.
        if (stack->Count() == 0) DestroyStackWithDelay(node, stack, delay, color);
        DestroyBlocksWithDelay(taken, delay);
    }
    return !nodes.empty();
}

void MergeManager::FindBoxesToBreak(const std::vector<GridNode*>& nodesToMerge) {
    nodesWithBoxes.clear();
    for (GridNode* node : nodesToMerge) {
        const std::vector<GridNode*> boxes = node->GetGridNodesWithBoxes();
        nodesWithBoxes.insert(nodesWithBoxes.end(), boxes.begin(), boxes.end());
    }
}

// The node is emptied at once, so it is free while the old stack waits for its burst. The position
// is copied first, so the burst can be fired even if the stack is gone by then.
void MergeManager::DestroyStackWithDelay(GridNode* node, Stack* stack, float delay, MatColor matCol) {
    const glm::vec3 position = stack->GetPosition();
    node->Content.Reset();

    Engine::Ref<Stack> doomed(stack);
    Engine::World::Current().DelayedCall(
        delay,
        [doomed, position, matCol, bus = signalBus] {
            bus->Fire(Signals::StackBurst(matCol, position));
            if (doomed) Engine::Destroy(doomed->gameObject());
        },
        /*ignoreTimeScale*/ true, this);
}

void MergeManager::DestroyBlocksWithDelay(const std::vector<Block*>& popTopLayer, float delay) {
    const float duration = gameplayConfiguration->DestroyBlockDuration;
    for (Block* block : popTopLayer) {
        Engine::Transform* blockTR = block->transform();
        // A tween still running on the block would otherwise compete with the shrink.
        Engine::Tweens::Kill(blockTR, /*complete*/ false);
        Engine::GameObject* blockObject = block->gameObject();
        Engine::Tweens::Scale(blockTR, 0.0f, duration).SetDelay(delay).OnComplete([blockObject] {
            Engine::Destroy(blockObject);
        });
    }
}

bool MergeManager::BreakBoxes() {
    if (nodesWithBoxes.empty()) return false;
    // Consumed here: a second call without a merge in between hits nothing.
    const std::vector<GridNode*> hits = std::move(nodesWithBoxes);
    nodesWithBoxes.clear();
    // One knock and one crash per step, however many boxes take them.
    bool hit = false;
    bool broke = false;
    for (GridNode* node : hits) {
        // Read before the hit, because BreakBox may remove the box. A box listed twice may already
        // be broken at its second entry, and that entry must not count as a knock.
        const bool hadBox = node->HasBox();
        if (!node->BreakBox()) {
            hit = hit || hadBox;
            continue;
        }
        broke = true;
        const glm::vec3 at = node->Visual ? node->Visual->transform()->position() : node->Position;
        signalBus->Fire(Signals::BoxBreakStart(at));
    }
    if (hit || broke) signalBus->Fire(Signals::BoxesHit(hit, broke));
    return true;
}

}  // namespace Stackfold
