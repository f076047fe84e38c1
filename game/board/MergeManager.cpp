// One merge step and the box hits that follow it.
#include "game/board/MergeManager.h"

#include <algorithm>
#include <limits>

#include "configuration/AssetsConfiguration.h"
#include "configuration/GameplayConfiguration.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/signals/SignalBus.h"
#include "engine/tween/Tweens.h"
#include "game/audio/SoundManager.h"
#include "game/board/Block.h"
#include "game/board/GridNode.h"
#include "game/board/GridSearch.h"
#include "game/board/NodeVisual.h"
#include "game/board/Stack.h"
#include "game/signals/Signals.h"
#include "game/templates/TemplateRegistry.h"
#include "game/visuals/MergeVFX.h"

namespace Stackfold {

void MergeManager::DependencyInjection(AssetsConfiguration* assets, GameplayConfiguration* gameplay,
                                       GridSearch* search, Engine::SignalBus* bus,
                                       TemplateRegistry* templates) {
    templateRegistry = templates;
    assetsConfiguration = assets;
    gameplayConfiguration = gameplay;
    gridSearch = search;
    signalBus = bus;
}

bool MergeManager::TryMerge() {
    const std::vector<GridNode*> nodes = gridSearch->GetNodesToMerge();
    FindBoxesToBreak(nodes);

    MatColor color = MatColor::None;
    if (!nodes.empty()) {
        glm::vec3 centre(0.0f);
        for (GridNode* node : nodes) centre += node->Content->GetPosition();
        centre /= static_cast<float>(nodes.size());
        color = nodes.front()->Content->GetTopColor();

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
        // The smallest merges ring the first clip, every three more nodes the next.
        SoundManager::Play(
            SoundGroup::Merge,
            std::max(0, static_cast<int>(nodes.size()) - gameplayConfiguration->PlayedMergeCount() + 1) / 3);
    }

    const float step = gameplayConfiguration->DestroyStacksDelay;
    for (size_t k = 0; k < nodes.size(); ++k) {
        GridNode* node = nodes[k];
        Stack* stack = node->Content.Get();
        if (!stack) continue;
        const std::vector<Block*> taken =
            gameplayConfiguration->PlayedMergeAllInStack() ? stack->PopTopLayer() : stack->PopTopBlock();
        const float delay = step * static_cast<float>(k);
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

void MergeManager::DestroyStackWithDelay(GridNode* node, Stack* stack, float delay, MatColor matCol) {
    const bool hasLook =
        matCol != MatColor::None && assetsConfiguration->colorAssets.colorMap.ContainsKey(matCol);
    const Engine::Rgba effectColor = hasLook ? assetsConfiguration->GetVFXColor(matCol) : Engine::Rgba(1.0f);
    const glm::vec3 position = stack->GetPosition();
    node->Content.Reset();

    const std::string effectName = assetsConfiguration->Merge_VFX_Prefab;
    Engine::Ref<Stack> doomed(stack);
    Engine::World::Current().DelayedCall(
        delay,
        [doomed, position, effectColor, effectName, &registry = *templateRegistry] {
            if (registry.Has(effectName)) {
                MergeVFX* effect = Engine::Instantiate(registry.Get<MergeVFX>(effectName), position);
                effect->Setup(effectColor);
            }
            if (doomed) Engine::Destroy(doomed->gameObject());
        },
        /*ignoreTimeScale*/ true, this);
}

void MergeManager::DestroyBlocksWithDelay(const std::vector<Block*>& popTopLayer, float delay) {
    const float duration = gameplayConfiguration->DestroyBlockDuration;
    for (Block* block : popTopLayer) {
        Engine::Transform* blockTR = block->transform();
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
        const bool hadBox = node->HasBox();
        if (!node->BreakBox()) {
            hit = hit || hadBox;
            continue;
        }
        broke = true;
        const glm::vec3 at = node->Visual ? node->Visual->transform()->position() : node->Position;
        signalBus->Fire(Signals::BoxBreakStart(at));
    }
    if (hit) SoundManager::Play(SoundGroup::BoxHit);
    if (broke) SoundManager::Play(SoundGroup::BoxBreak);
    return true;
}

}  // namespace Stackfold
