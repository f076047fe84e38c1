// The stack manager's dock: the three slots, the random input stacks with their colour bands and
// the colour filter, the tutorial's fixed stacks, the layout's own stacks and boxes, and teardown.
#include <algorithm>
#include <string>

#include "configuration/GameplayConfiguration.h"
#include "configuration/LevelSO.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/board/GridManager.h"
#include "game/board/GridNode.h"
#include "game/board/LayoutCellSpawner.h"
#include "game/board/Stack.h"
#include "game/move/Dock.h"
#include "game/move/DropPreview.h"
#include "game/move/ILevelManager.h"
#include "game/move/IObjectivesManager.h"
#include "game/move/StackHolder.h"
#include "game/move/StackManager.h"
#include "utility/CollectionsExtensions.h"

namespace Stackfold {

namespace {

// Keeps the dock supplied and owns the lifetime of the stacks in it. Filling runs from the level's
// colour list through the filter, then slot by slot through creation, banding and placing in the
// slot. The working colour list is shared across one fill, so an earlier slot can change what
// later slots draw from. Stacks are parented to the manager, which lets teardown find them as its
// children, while the slots hold only references. The slots must exist before any fill, and a fill
// resets the current move unless a stack is being placed.
constexpr glm::quat Identity{1, 0, 0, 0};

bool Contains(const std::vector<MatColor>& colors, MatColor color) {
    return std::find(colors.begin(), colors.end(), color) != colors.end();
}

// One entry per slot, in the order CreateStackHolders makes them, from left to right.
struct TutorialStack {
    int blocks;
    UnfoldDirection direction;
};
constexpr TutorialStack TutorialDock[StackManager::SlotCount] = {
    {5, UnfoldDirection::Right}, {4, UnfoldDirection::Right}, {3, UnfoldDirection::Left}};

}  // namespace

// Runs while StackHolders is still empty, after the configuration and the dock factory have been
// injected, since it uses both.
void StackManager::CreateStackHolders() {
    const glm::vec3 offset = gameplayConfiguration->StackSpawnOffset;
    dock = dockFactory->Create(offset, Identity, nullptr);
    Engine::World& world = Engine::World::Current();
    for (int i = 0; i < SlotCount; ++i) {
        Engine::GameObject* slot =
            world.CreateGameObject("StackHolder_" + std::to_string(i), dock->transform());
        // Centres the row on the middle slot: i = 0, 1, 2 gives shifts of -1.5, 0 and 1.5.
        const float shift = static_cast<float>(i - 1) * SlotSpacing;
        slot->transform()->SetPosition(offset + glm::vec3(shift, 0.0f, 0.0f));
        StackHolders.push_back(slot->AddComponent<StackHolder>());
    }
    // Not under the stack manager: a level's teardown destroys its children, the preview stays.
    dropPreview = world.CreateGameObject("Drop Preview")->AddComponent<DropPreview>();
}

Stack* StackManager::CreateStack(const glm::vec3& position) {
    return stackFactory->Create(position, Identity, transform());
}

void StackManager::PutInSlot(StackHolder* holder, Stack* stack) {
    stack->ToggleCollider(true);
    stack->Grow();
    // GetStack looks through these references to find the slot a picked stack came from, and
    // ReturnStack sends it back there.
    holder->MyStack = stack;
    stack->transform()->SetLocalScale(glm::vec3(gameplayConfiguration->ScaleInDock));
}

// A dragged stack still counts, because its slot keeps the reference until SettleOnStartNode
// clears it after the drop.
bool StackManager::IsDockEmpty() const {
    return std::none_of(StackHolders.begin(), StackHolders.end(),
                        [](const StackHolder* holder) { return holder->MyStack.Alive(); });
}

void StackManager::RemoveInputStacks() {
    for (StackHolder* holder : StackHolders) holder->DestroyStack();
}

void StackManager::ShowInputNodes() {
    for (StackHolder* holder : StackHolders) holder->ShowAnim(gameplayConfiguration->ScaleInDock);
}

// Returns a copy, so the level's own colour list stays untouched. Only the first goal decides
// whether this is an any-colour level, which skips the filter.
std::vector<MatColor> StackManager::WorkingColors(const LevelSO& level) const {
    std::vector<MatColor> colors = level.availableColors;
    const bool anyColorLevel =
        !level.Goals.empty() && level.Goals.front().ColorIndex == GoalData::AnyColorGoal;
    if (!gameplayConfiguration->SkipColorsThatAreNotOnBoard || anyColorLevel) return colors;

    const std::vector<MatColor> notWanted =
        objectivesManager ? objectivesManager->GetDoneColorsAndNotInGoals() : std::vector<MatColor>{};
    const std::vector<MatColor> onBoard = gridManager->GetColorsOnGrid();
    // A colour goes only if it is both unwanted and absent from the board; an unwanted colour with
    // blocks still lying there stays on offer.
    std::erase_if(colors, [&](MatColor c) { return Contains(notWanted, c) && !Contains(onBoard, c); });
    // Every colour filtered out: offer them all again rather than nothing.
    if (colors.empty()) colors = level.availableColors;
    return colors;
}

std::vector<int> StackManager::SplitToRandomRanges(int stackCount, int numOfRanges) {
    if (stackCount == numOfRanges) return std::vector<int>(static_cast<size_t>(std::max(stackCount, 0)), 1);
    std::vector<int> sizes;
    int sum = 0;
    if (stackCount >= 0) {
        for (int i = 0; i < numOfRanges - 1; ++i) {
            // A stack with fewer blocks than bands asks for a reversed range; no band goes below empty.
            const int size = std::max(Engine::Random::Range(1, stackCount - numOfRanges), 0);
            sizes.push_back(size);
            sum += size;
            // Stopping early can return fewer bands than asked for, so callers must go by the size
            // of the result.
            if (sum > stackCount) break;
        }
    }
    if (sum > stackCount) {
        // Takes the overshoot back from the last band. With 10 blocks in 3 bands, draws of 6 and 5
        // make 11, so the 5 becomes 4 and the closing band gets 0; the sizes 6, 4, 0 still add up
        // to 10.
        sizes.back() -= sum - stackCount;
        sum = stackCount;
    }
    sizes.push_back(stackCount - sum);
    Utility::CollectionsExtensions::Shuffle(sizes);
    return sizes;
}

void StackManager::SpawnRandomStack(StackHolder* holder, const LevelSO& level,
                                    std::vector<MatColor>& workingColors) {
    const int colorsInStack = level.GetNumberOfColorInInputStack();
    // The probability is rolled only when the level allows more than one colour per stack.
    const bool multiColor =
        colorsInStack > 1 && Engine::Random::Value() < level.MoreColorsInStackProbability();
    Stack* stack = CreateStack(holder->transform()->position());
    if (multiColor) {
        // The band count may be lower than the number of colours drawn below; the surplus colours
        // are then left out of this stack but stay in workingColors.
        const int bands = Engine::Random::Range(2, colorsInStack + 1);
        const int count = level.GetRandomStackCount();
        // The drawn colours also serve the later slots of this fill.
        workingColors = level.GetRandomColors(colorsInStack);
        const std::vector<int> sizes = SplitToRandomRanges(count, bands);
        std::vector<MatColor> colors;
        for (size_t k = 0; k < sizes.size(); ++k) {
            // A level with fewer colours than bands repeats its colours instead of reading past them.
            const MatColor band = workingColors[k % workingColors.size()];
            colors.insert(colors.end(), static_cast<size_t>(std::max(sizes[k], 0)), band);
        }
        const auto direction = static_cast<UnfoldDirection>(Engine::Random::Range(0, 4));
        stack->Initialize(colors, direction, true);
    } else {
        const int count = level.GetRandomStackCount();
        stack->Initialize(count, Utility::CollectionsExtensions::RandomElement(workingColors), true);
    }
    PutInSlot(holder, stack);
}

// A forced call empties the slots before the level is checked, so on a finished level it leaves
// the dock empty. EndMove makes the unforced call after each move, which refills only once the
// last slot has been used.
void StackManager::SpawnInputStack(bool forceNewStacks) {
    if (forceNewStacks)
        RemoveInputStacks();
    else if (!IsDockEmpty())
        return;
    if (!levelManager || levelManager->IsLevelDone()) return;
    const LevelSO* level = levelManager->CurrentLevelSO();
    if (!level || level->availableColors.empty()) return;

    std::vector<MatColor> workingColors = WorkingColors(*level);
    for (StackHolder* holder : StackHolders) SpawnRandomStack(holder, *level, workingColors);
    // A stack in hand that the refill replaced is no longer the player's.
    if (move.state != MoveState::Placing) ResetMove();
}

// Unlike the forced random fill, this checks the level first, so a finished level keeps the stacks
// it has.
void StackManager::SpawnTutorialInputStack() {
    if (!levelManager || levelManager->IsLevelDone()) return;
    RemoveInputStacks();
    for (int i = 0; i < SlotCount; ++i) {
        StackHolder* holder = StackHolders[static_cast<size_t>(i)];
        Stack* stack = CreateStack(holder->transform()->position());
        stack->Initialize(TutorialDock[i].blocks, MatColor::Blue, TutorialDock[i].direction, true);
        PutInSlot(holder, stack);
    }
    if (move.state != MoveState::Placing) ResetMove();
}

// Does nothing without a node or a current level. The manager's transform is passed along as the
// parent for what gets spawned.
void StackManager::SpawnStackOnGridNode(GridNode* gridNode, const std::string& infoString) {
    const LevelSO* level = levelManager ? levelManager->CurrentLevelSO() : nullptr;
    if (!gridNode || !level) return;
    SpawnLayoutCell(*gridNode, infoString, *level, *stackFactory, *boxFactory, transform());
}

void StackManager::Dispose() {
    // Routines stop first, so no placing routine can resume on stacks that are about to be
    // destroyed.
    StopAllRoutines();
    // ResetMove kills the follow tween but not this one, so it is ended separately.
    pickScaleTween.Kill();
    ResetMove();
    // Iterates over its own copy of the list, so destroying a child cannot disturb the loop.
    std::vector<Engine::Transform*> children = transform()->children();
    for (Engine::Transform* child : children) Engine::Destroy(child->gameObject());
    // The slots' stacks were children too; the slots only need to forget them.
    for (StackHolder* holder : StackHolders) holder->MyStack.Reset();
    RemoveInputStacks();
}

}  // namespace Stackfold
