// Merging: each group of at least MergeCount connected stacks with one top colour gives up that
// colour (top block or whole top layer); emptied stacks burst, and boxes next to merged nodes take
// hits. It tells of each moment (MergeStart, StackBurst, BoxesHit, BoxBreakStart); goals, camera,
// haptics, sounds and effects answer those messages. The placing routine calls it.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "configuration/vocabulary/MatColor.h"
#include "engine/core/Component.h"

namespace Engine {
class SignalBus;
}

namespace Stackfold {

class Block;
class GameplayConfiguration;
class GridNode;
class GridSearch;
class Stack;

class MergeManager : public Engine::Component {
public:
    void DependencyInjection(GameplayConfiguration* gameplayConfiguration, GridSearch* gridSearch,
                             Engine::SignalBus* signalBus);

    // One merge step over the whole board; true when something merged. The board changes at once,
    // the shrinking blocks and bursts follow over the configured delays.
    bool TryMerge();
    // Hits the boxes next to the nodes of the last merge, once per merged neighbour; false when
    // there were none.
    bool BreakBoxes();

private:
    void FindBoxesToBreak(const std::vector<GridNode*>& nodesToMerge);
    void DestroyStackWithDelay(GridNode* node, Stack* stack, float delay, MatColor matCol);
    void DestroyBlocksWithDelay(const std::vector<Block*>& popTopLayer, float delay);

    GameplayConfiguration* gameplayConfiguration = nullptr;
    GridSearch* gridSearch = nullptr;
    Engine::SignalBus* signalBus = nullptr;
    std::vector<GridNode*> nodesWithBoxes;
};

}  // namespace Stackfold
