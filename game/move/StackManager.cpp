// The stack manager's wiring and the player's side of a move: picking a dock stack, dragging it,
// dropping it (or sending it back), and the bomb's taps on the board.
#include "game/move/StackManager.h"

#include <map>
#include "configuration/GameplayConfiguration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/platform/Haptics.h"
#include "engine/signals/SignalBus.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "game/board/GridManager.h"
#include "game/board/GridNode.h"
#include "game/board/GridSearch.h"
#include "game/board/Stack.h"
#include "game/move/DropPreview.h"
#include "game/move/IBoostersManager.h"
#include "game/move/ILevelManager.h"
#include "game/move/StackHolder.h"
#include "game/signals/Signals.h"

namespace Stackfold {

bool StackManager::IsKnownUnfoldMode(UnfoldMode mode) {
    const auto value = static_cast<int>(mode);
    return value >= static_cast<int>(UnfoldMode::Random) &&
           value <= static_cast<int>(UnfoldMode::OneDirectionAndStackAndFall);
}

StackManager::StackManager() = default;
StackManager::~StackManager() = default;

void StackManager::DependencyInjection(GameplayConfiguration* gameplay, AssetsConfiguration* assets,
                                       ILevelManager* level, IObjectivesManager* objectives,
                                       GridManager* grid, GridSearch* search, MergeManager* merge,
                                       IBoostersManager* boosters, Engine::SignalBus* bus,
                                       StackFactory* stacks, BoxFactory* boxes, DockFactory* docks) {
    gameplayConfiguration = gameplay;
    assetsConfiguration = assets;
    levelManager = level;
    objectivesManager = objectives;
    gridManager = grid;
    gridSearch = search;
    mergeManager = merge;
    boostersManager = boosters;
    signalBus = bus;
    stackFactory = stacks;
    boxFactory = boxes;
    dockFactory = docks;
    if (StackHolders.empty()) CreateStackHolders();
    if (isActiveAndEnabled()) Subscribe();
}

void StackManager::OnEnable() {
    Subscribe();
}

void StackManager::OnDisable() {
    subscriptions.clear();
}

void StackManager::Subscribe() {
    if (!signalBus || !subscriptions.empty()) return;
    subscriptions.push_back(signalBus->Subscribe<Signals::OnHoldPerformed>(
        [this](const Signals::OnHoldPerformed& m) { GetStack(m); }));
    subscriptions.push_back(
        signalBus->Subscribe<Signals::OnHold>([this](const Signals::OnHold& m) { MoveStack(m); }));
    subscriptions.push_back(signalBus->Subscribe<Signals::OnHoldCanceled>(
        [this](const Signals::OnHoldCanceled& m) { LeaveStack(m); }));
    subscriptions.push_back(signalBus->Subscribe<Signals::BombMode>(
        [this](const Signals::BombMode& m) { OnBombModeChanged(m); }));
    subscriptions.push_back(signalBus->Subscribe<Signals::OnTapNotOnGridNode>(
        [this](const Signals::OnTapNotOnGridNode& m) { OnTapNotOnStackTap(m); }));
}

Stack* StackManager::CurrentStack() const {
    return move.stack.Get();
}

void StackManager::GetStack(const Signals::OnHoldPerformed& signal) {
    Stack* stack = signal.Stack;
    if (!stack) return;
    if (bombMode) {
        if (stack->IsInDock) return;
        GridNode* node = gridManager->GetGridNodeWithStack(stack);
        if (!node || !boostersManager) return;
        boostersManager->UseBomb(node);
        TryUnfoldStacks();
        return;
    }
    // A stack in hand whose object is gone no longer holds the hand.
    if (move.state == MoveState::Placing || move.stack) return;
    // Only dock stacks are the player's to drag; a board stack hit through a stray collider is not.
    if (!stack->IsInDock) return;

    StackHolder* from = nullptr;
    for (StackHolder* holder : StackHolders) {
        if (holder->MyStack.Is(stack)) {
            from = holder;
            break;
        }
    }
    move = Move{MoveState::Dragging, stack, from, {}, std::nullopt};
    // Caught again on its way back to the slot: the return stops where the stack is.
    Engine::Tweens::Kill(stack->transform());
    pickScaleTween = Engine::Tweens::Scale(stack->transform(), 1.0f, PickScaleDuration);
    Engine::Haptics::Medium();
    signalBus->Fire(Signals::StackPicked{});
}

void StackManager::MoveStack(const Signals::OnHold& signal) {
    if (move.state != MoveState::Dragging || !move.stack) return;
    // Each new point replaces the last target, so the stack trails the finger smoothly.
    move.target = signal.Position + gameplayConfiguration->StackMoveOffset;
    followTween.Kill();
    followTween = Engine::Tweens::Move(move.stack->transform(), *move.target, FollowDuration);
    UpdateDropPreview();
}

// The stack is carried at the finger's point on the drag plane plus StackMoveOffset, above the
// finger where the finger does not hide it; adding StackPerspectiveOffset leads on to the board
// point the player sees under the finger. For the board camera (14 up and 8.5 back from what it
// looks at) and the plane at height 1, that point lies 8.5 / 14 = 0.60714 farther along z, so the
// gameplay configuration's z parts add up to that (0.9 - 0.29286): any other sum moves the line
// where a drop goes from one row to the next off the middle between the rows on screen.
glm::vec3 StackManager::DropPoint() const {
    return move.target.value_or(move.stack->GetPosition()) + gameplayConfiguration->StackPerspectiveOffset;
}

GridNode* StackManager::DropNode() const {
    if (!move.stack) return nullptr;
    return gridManager->GetFreeNode(DropPoint());
}

void StackManager::UpdateDropPreview() {
    if (!dropPreview) return;
    GridNode* node = move.state == MoveState::Dragging ? DropNode() : nullptr;
    UnfoldPairs pairs;
    // The spreading searches draw random numbers: look ahead without using them up, so the drop
    // there picks the same nodes and everything drawn after it stays the same.
    if (node) Engine::Random::WithoutAdvancing([&] { pairs = PairsFor(*move.stack, node); });
    if (!pairs) {
        dropPreview->Hide();
        return;
    }
    // Each block lands on top of what its node will hold by then; the start node keeps one block.
    const float spacing = gameplayConfiguration->GrowThresholds.y;
    std::map<const GridNode*, int> heights{{node, 1}};
    std::vector<glm::vec3> landings{node->Position};
    for (const NodePair& pair : *pairs) {
        auto [entry, added] =
            heights.try_emplace(pair.to, pair.to->HasStack() ? pair.to->Content->Count() : 0);
        landings.push_back(pair.to->Position +
                           glm::vec3(0.0f, spacing * static_cast<float>(entry->second), 0.0f));
        ++entry->second;
    }
    dropPreview->Show(landings);
}

void StackManager::LeaveStack(const Signals::OnHoldCanceled& signal) {
    if (move.state != MoveState::Dragging || !move.stack) return;
    // Only the finger letting go places the stack. A hold cut off (the level's end locks input,
    // the window loses focus, the touch is cancelled) ends like a drop off the board.
    const bool levelOver = levelManager && levelManager->IsLevelDone();
    GridNode* node =
        !signal.Released || levelOver || !IsKnownUnfoldMode(gameplayConfiguration->PlayedUnfoldMode())
            ? nullptr
            : DropNode();
    if (!node) {
        ReturnStack();
        return;
    }
    combo = 0;
    if (levelManager) levelManager->MoveDone();
    UnfoldStack(node);
    if (IsPlacing()) signalBus->Fire(Signals::StackDropped{});
}

void StackManager::ReturnStack() {
    Stack* stack = move.stack.Get();
    StackHolder* holder = move.holder;
    // Let go over the board but refused there: the stack shakes its head before it flies home.
    const bool refused = stack && gridManager && gridManager->GetPlayableNode(DropPoint());
    pickScaleTween.Kill();
    ResetMove();
    if (!stack || !holder) return;
    Engine::Sequence sequence = Engine::Sequence::Create();
    if (refused) {
        const glm::vec3 at = stack->transform()->position();
        const glm::vec3 side(RefusalShakeWidth, 0.0f, 0.0f);
        for (const glm::vec3& offset : {side, -side, 0.5f * side, glm::vec3(0.0f)})
            sequence.Append(Engine::Tweens::Move(stack->transform(), at + offset, RefusalShakeStep));
    }
    sequence
        .Append(Engine::Tweens::Move(stack->transform(), holder->transform()->position(), ReturnMoveDuration))
        .Join(Engine::Tweens::Scale(stack->transform(), gameplayConfiguration->ScaleInDock,
                                    ReturnScaleDuration))
        .SetTarget(stack->transform());
}

void StackManager::ResetMove() {
    followTween.Kill();
    move = Move{};
    if (dropPreview) dropPreview->Hide();
}

void StackManager::OnBombModeChanged(const Signals::BombMode& bm) {
    bombMode = bm.BombActive;
    if (gridManager) gridManager->SetStacksCollider(bombMode);
}

void StackManager::OnTapNotOnStackTap(const Signals::OnTapNotOnGridNode& onTapNotOnStack) {
    if (!bombMode || !onTapNotOnStack.gridNode || !boostersManager) return;
    boostersManager->UseBomb(onTapNotOnStack.gridNode);
    TryUnfoldStacks();
}

void StackManager::DEV_Combo2() {
    signalBus->Fire(Signals::ShowCombo(2));
}

void StackManager::DEV_Combo3() {
    signalBus->Fire(Signals::ShowCombo(3));
}

}  // namespace Stackfold
