// Where an unfolding stack's blocks go, for each UnfoldMode, and which connected groups of
// same-coloured stacks merge. The stack manager asks it on every drop and after every unfold; the
// merge manager asks it for the groups. The searches read only the nodes given and keep no state;
// they are written once in BoardSearches.h, which the drop forecast runs on its copy of the board.
#pragma once

#include <vector>

#include "configuration/vocabulary/MatColor.h"
#include "configuration/vocabulary/UnfoldDirection.h"
#include "configuration/vocabulary/UnfoldMode.h"
#include "engine/core/Component.h"
#include "game/board/BoardSearches.h"
#include "game/board/NodePair.h"

namespace Stackfold {

class GameplayConfiguration;
class GridManager;
class GridNode;

class GridSearch : public Engine::Component {
public:
    // The merge search examines at most this many seeds per call.
    static constexpr int MaxMergeSeeds = BoardSearches::MaxMergeSeeds;

    void DependencyInjection(GameplayConfiguration* gameplayConfiguration, GridManager* gridManager);

    // stackCount is the number of blocks to place (the unfolding stack's count - 1). Each search
    // returns none only when startNode is null.
    static UnfoldPairs GetRandomNodesToFill(GridNode* startNode, int stackCount);
    static UnfoldPairs GetClosestNodesToFill(GridNode* startNode, int stackCount);
    static UnfoldPairs GetOneDirectionNodesToFill(GridNode* startNode, int stackCount,
                                                  UnfoldDirection unfoldDirection);
    static UnfoldPairs GetOneDirectionNodesAndFall(GridNode* startNode, int stackCount,
                                                   UnfoldDirection unfoldDirection);
    static UnfoldPairs GetOneDirectionNodesAndStack(GridNode* startNode, int stackCount,
                                                    UnfoldDirection unfoldDirection);
    static UnfoldPairs GetOneDirectionNodesStackAndFall(GridNode* startNode, int stackCount,
                                                        UnfoldDirection unfoldDirection);
    // The search of `mode`; none also for a value outside the six modes.
    static UnfoldPairs GetNodesToFill(UnfoldMode mode, GridNode* startNode, int stackCount,
                                      UnfoldDirection unfoldDirection);

    // The groups of the board that merge now, one after another, each in the order BFS reached it.
    std::vector<GridNode*> GetNodesToMerge() const;
    // The same over any node list (in enumeration order) and merge size.
    static std::vector<GridNode*> GetNodesToMerge(const std::vector<GridNode*>& nodes, int mergeCount);
    // Grows `visited` with the nodes connected to `node` whose stacks show currentColor on top.
    static void BFS(GridNode* node, MatColor currentColor, std::vector<GridNode*>& visited);

private:
    GameplayConfiguration* gameplayConfiguration = nullptr;
    GridManager* gridManager = nullptr;
};

}  // namespace Stackfold
