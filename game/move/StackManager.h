// Owns the level's stacks, blocks and boxes and the three dock slots, and runs the move: pick, drag,
// drop on a free node, unfold (flip or slide), merge loop, chained unfolds, dock refill, and the input
// lock around it all. The game flow, goals and boosters call it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "configuration/vocabulary/MatColor.h"
#include "configuration/vocabulary/UnfoldDirection.h"
#include "configuration/vocabulary/UnfoldMode.h"
#include "engine/core/Component.h"
#include "engine/signals/Subscription.h"
#include "engine/tween/Tween.h"
#include "game/board/BlockFactory.h"
#include "game/board/BoxFactory.h"
#include "game/board/IStackSpawner.h"
#include "game/board/NodePair.h"
#include "game/move/DockFactory.h"

namespace Engine {
class SignalBus;
}

namespace Stackfold {

class AssetsConfiguration;
class Block;
class Dock;
class DropPreview;
class GameplayConfiguration;
class GridManager;
class GridNode;
class GridSearch;
class IBoostersManager;
class ILevelManager;
class IObjectivesManager;
class LevelSO;
class MergeManager;
class Stack;
class StackHolder;

namespace Signals {
struct BombMode;
struct OnHold;
struct OnHoldCanceled;
struct OnHoldPerformed;
struct OnTapNotOnGridNode;
}  // namespace Signals

// Where the move stands: nothing in hand, a dock stack following the finger, or a dropped (or
// chained) stack unfolding until the move has finished.
enum class MoveState { Idle, Dragging, Placing };

class StackManager : public Engine::Component, public IStackSpawner {
public:
    static constexpr int SlotCount = 3;
    // The outer slots stand this far left and right of the middle one.
    static constexpr float SlotSpacing = 1.5f;
    // Merges counted per placing routine; the loop ends after this many.
    static constexpr int MaxMergesPerRoutine = 20;
    static constexpr float PickScaleDuration = 0.25f;
    static constexpr float FollowDuration = 0.1f;
    static constexpr float ReturnMoveDuration = 0.5f;
    static constexpr float ReturnScaleDuration = 0.25f;
    // The side-to-side shake of a stack refused by the board, before it returns.
    static constexpr float RefusalShakeWidth = 0.15f;
    static constexpr float RefusalShakeStep = 0.04f;
    static constexpr float SettleDuration = 0.1f;
    // Leftover blocks fall off one after another, this far apart.
    static constexpr float FallInterval = 0.1f;

    StackManager();
    ~StackManager() override;

    // Creates the dock and its slots on the first call (the factories are needed for that).
    void DependencyInjection(GameplayConfiguration* gameplayConfiguration,
                             AssetsConfiguration* assetsConfiguration, ILevelManager* levelManager,
                             IObjectivesManager* objectivesManager, GridManager* gridManager,
                             GridSearch* gridSearch, MergeManager* mergeManager,
                             IBoostersManager* boostersManager, Engine::SignalBus* signalBus,
                             StackFactory* stackFactory, BoxFactory* boxFactory, DockFactory* dockFactory);

    // --- the dock
    // Fills the three slots with random stacks of the current level: always when forced (the
    // stacks there are removed first), otherwise only when every slot is empty. Nothing once the
    // level is done.
    void SpawnInputStack(bool forceNewStacks);
    void Reshuffle() { SpawnInputStack(true); }
    // The first level's fixed stacks: 5, 4 and 3 blue blocks.
    void SpawnTutorialInputStack();
    void RemoveInputStacks();
    void ShowInputNodes();
    bool IsDockEmpty() const;
    // Puts the stack or box that a layout cell describes on its node.
    void SpawnStackOnGridNode(GridNode* gridNode, const std::string& infoString) override;
    // Destroys every stack and box of the level and ends any move in progress.
    void Dispose();

    // Splits stackCount blocks into numOfRanges random band sizes (in random order) that add up to
    // stackCount; a band may be empty.
    static std::vector<int> SplitToRandomRanges(int stackCount, int numOfRanges);

    // --- the move
    void GetStack(const Signals::OnHoldPerformed& signal);
    void MoveStack(const Signals::OnHold& signal);
    void LeaveStack(const Signals::OnHoldCanceled& signal);
    void ReturnStack();
    void OnBombModeChanged(const Signals::BombMode& bm);
    void OnTapNotOnStackTap(const Signals::OnTapNotOnGridNode& onTapNotOnStack);
    void UnfoldStack(GridNode* startNode);
    // After a bomb: the first board stack with room in its direction unfolds (and chains on).
    void TryUnfoldStacks();

    void DEV_Combo2();
    void DEV_Combo3();

    // --- state
    std::vector<StackHolder*> StackHolders;
    Stack* CurrentStack() const;
    StackHolder* CurrentStackHolder() const { return move.holder; }
    Dock* GetDock() const { return dock; }
    DropPreview* GetDropPreview() const { return dropPreview; }
    MoveState CurrentMoveState() const { return move.state; }
    bool IsStackMoving() const { return move.state == MoveState::Dragging; }
    // True from the drop until the move (with its chained unfolds) has finished.
    bool IsPlacing() const { return move.state == MoveState::Placing; }
    int ComboCount() const { return combo; }
    bool IsBombMode() const { return bombMode; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The move in progress. Every way out of a move (drop finished, stack sent back, dock
    // replaced under the finger, level torn down) goes through ResetMove.
    struct Move {
        MoveState state = MoveState::Idle;
        // The stack being dragged or unfolded.
        Engine::Ref<Stack> stack;
        // The dock slot the dragged stack came from, or none.
        StackHolder* holder = nullptr;
        // In the sliding variant, the stack that the next slide takes its blocks from.
        Engine::Ref<Stack> slideStack;
        // Where the dragged stack is heading: under the finger, at the carrying offset. The drop
        // is judged here, not where the trailing stack has got to.
        std::optional<glm::vec3> target;
    };

    // What one unfolding routine works on.
    struct Unfolding {
        GridNode* startNode = nullptr;
        NodePairs pairs;
        UnfoldDirection startDirection = UnfoldDirection::Static;
        GridNode* lastTarget = nullptr;
        // The search found no target at all: the leftovers go back onto the start stack.
        bool noTargets = false;
    };

    static bool IsKnownUnfoldMode(UnfoldMode mode);
    void Subscribe();
    void CreateStackHolders();
    Stack* CreateStack(const glm::vec3& position);
    void PutInSlot(StackHolder* holder, Stack* stack);
    std::vector<MatColor> WorkingColors(const LevelSO& level) const;
    void SpawnRandomStack(StackHolder* holder, const LevelSO& level, std::vector<MatColor>& workingColors);

    // Where the carried stack meets the board, and the free node a drop now would land on, or none.
    glm::vec3 DropPoint() const;
    GridNode* DropNode() const;
    // The unfold search's pairs for the stack dropped on startNode.
    UnfoldPairs PairsFor(const Stack& stack, GridNode* startNode) const;
    // Outlines where the dragged stack's blocks would land if it were dropped now.
    void UpdateDropPreview();
    // Starts the placing routine of the current stack on startNode; false when it returned the stack.
    bool StartUnfolding(GridNode* startNode);
    Engine::Routine PlaceFlip(Unfolding unfolding, Engine::Ref<Stack> stack);
    Engine::Routine PlaceSlide(Unfolding unfolding, Engine::Ref<Stack> stack);
    // The steps both variants share: settling on the start node, and everything after the leftovers.
    Engine::Routine SettleOnStartNode(GridNode* startNode, Engine::Ref<Stack> stack);
    Engine::Routine FinishPlacement(bool hadLeftovers);
    void FillLayer_Flip(Unfolding& unfolding, Stack* stack);
    void FillLayer_Slide(Unfolding& unfolding);
    // Where the leftovers go: true to pile them onto the last target, false to let them fall off.
    bool PilesLeftovers(const Unfolding& unfolding) const;
    // Adds the blocks to the node's stack where they are (they then grow into place) and gives it
    // the direction, so that it unfolds once room is made.
    Stack* PileOnto(GridNode* node, const std::vector<Block*>& blocks, UnfoldDirection startDirection);
    void FallBlocks(UnfoldDirection startUnfoldDir, GridNode* stackGrowGN,
                    const std::vector<Block*>& removedBlocks);
    // The first board stack that has room in its direction to unfold next, or none.
    GridNode* NextChainedNode() const;
    void EndMove();
    // Back to idle: nothing in hand, nothing unfolding, the stack no longer follows the finger.
    void ResetMove();

    GameplayConfiguration* gameplayConfiguration = nullptr;
    AssetsConfiguration* assetsConfiguration = nullptr;
    ILevelManager* levelManager = nullptr;
    IObjectivesManager* objectivesManager = nullptr;
    GridManager* gridManager = nullptr;
    GridSearch* gridSearch = nullptr;
    MergeManager* mergeManager = nullptr;
    IBoostersManager* boostersManager = nullptr;
    Engine::SignalBus* signalBus = nullptr;
    StackFactory* stackFactory = nullptr;
    BoxFactory* boxFactory = nullptr;
    DockFactory* dockFactory = nullptr;

    Dock* dock = nullptr;
    DropPreview* dropPreview = nullptr;
    Move move;
    bool bombMode = false;
    int combo = 0;
    Engine::Tween followTween;
    Engine::Tween pickScaleTween;

    std::vector<Engine::Subscription> subscriptions;
};

}  // namespace Stackfold
