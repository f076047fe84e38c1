// The game's event-bus messages: small immutable values with value equality, a hash and a text
// form ("LockInput { Locked = True, InputType = All, Priority = 0 }"). Managers talk sideways
// through them; DeclareAll puts every one on the scene's bus before anything fires.
#pragma once

#include <cstddef>
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "configuration/vocabulary/BoosterType.h"
#include "configuration/vocabulary/GameState.h"
#include "configuration/vocabulary/InputType.h"
#include "configuration/vocabulary/MatColor.h"
#include "vorn/auto_gui/GUISignals.h"

namespace Engine {
class SignalBus;
}

namespace Stackfold {

// Board objects are referenced, never owned, by the messages: equality is identity.
class Stack;
class GridNode;

namespace Signals {

// Frame the camera on these world points. The message keeps its own copy of the points, so two
// messages with the same points are equal.
struct SetCameraOrtho {
    std::vector<glm::vec3> Elements;

    SetCameraOrtho() = default;
    explicit SetCameraOrtho(std::vector<glm::vec3> elements) : Elements(std::move(elements)) {}
    bool operator==(const SetCameraOrtho&) const = default;
    std::string ToString() const;
};

// Lock (Locked true) or unlock a pointer input. The handler ignores a message whose Priority is
// below the one stored for its InputType, and ignores unlocks outside Gameplay.
struct LockInput : VornExtensions::AutoGUI::GUISignals::ILockSignal {
    using Interfaces = std::tuple<VornExtensions::AutoGUI::GUISignals::ILockSignal>;

    bool Locked = false;
    Stackfold::InputType InputType = Stackfold::InputType::All;
    int Priority = 0;

    LockInput() = default;
    LockInput(bool locked, Stackfold::InputType inputType, int priority)
        : Locked(locked), InputType(inputType), Priority(priority) {}
    LockInput(const LockInput&) = default;
    LockInput& operator=(const LockInput&) = default;

    bool GetLocked() const override { return Locked; }
    bool operator==(const LockInput& other) const {
        return Locked == other.Locked && InputType == other.InputType && Priority == other.Priority;
    }
    std::string ToString() const;
};

// The game state is about to change; the game flow still reads the old state.
struct PreGameStateChange {
    GameState NewGameState = GameState::SplashScreen;
    GameState PreviousGameState = GameState::SplashScreen;

    PreGameStateChange() = default;
    PreGameStateChange(GameState newGameState, GameState previousGameState)
        : NewGameState(newGameState), PreviousGameState(previousGameState) {}
    bool operator==(const PreGameStateChange&) const = default;
    std::string ToString() const;
};

// The game state has changed.
struct PostGameStateChange {
    GameState NewGameState = GameState::SplashScreen;
    GameState PreviousGameState = GameState::SplashScreen;

    PostGameStateChange() = default;
    PostGameStateChange(GameState newGameState, GameState previousGameState)
        : NewGameState(newGameState), PreviousGameState(previousGameState) {}
    bool operator==(const PostGameStateChange&) const = default;
    std::string ToString() const;
};

// A hold began on this stack.
struct OnHoldPerformed {
    Stackfold::Stack* Stack = nullptr;

    OnHoldPerformed() = default;
    explicit OnHoldPerformed(Stackfold::Stack* stack) : Stack(stack) {}
    bool operator==(const OnHoldPerformed&) const = default;
    std::string ToString() const;
};

// The held pointer's point on the drag plane, once per frame of a drag.
struct OnHold {
    glm::vec3 Position{0.0f};

    OnHold() = default;
    explicit OnHold(const glm::vec3& position) : Position(position) {}
    bool operator==(const OnHold&) const = default;
    std::string ToString() const;
};

// The hold ended: let go by the finger (Released), or cut off by a lock, a lost focus or a
// cancelled touch.
struct OnHoldCanceled {
    bool Released = true;

    OnHoldCanceled() = default;
    explicit OnHoldCanceled(bool released) : Released(released) {}
    bool operator==(const OnHoldCanceled&) const = default;
    std::string ToString() const;
};

// A hold began on a board node rather than on a stack.
struct OnTapNotOnGridNode {
    GridNode* gridNode = nullptr;

    OnTapNotOnGridNode() = default;
    explicit OnTapNotOnGridNode(GridNode* node) : gridNode(node) {}
    bool operator==(const OnTapNotOnGridNode&) const = default;
    std::string ToString() const;
};

// Blocks of one colour are being collected: how many nodes and where.
struct MergeStart {
    MatColor NodeColor = MatColor::None;
    int NodeCount = 0;
    glm::vec3 MergePos{0.0f};

    MergeStart() = default;
    MergeStart(MatColor nodeColor, int nodeCount, const glm::vec3& mergePos)
        : NodeColor(nodeColor), NodeCount(nodeCount), MergePos(mergePos) {}
    bool operator==(const MergeStart&) const = default;
    std::string ToString() const;
};

// A box was destroyed at this position.
struct BoxBreakStart {
    glm::vec3 BoxPos{0.0f};

    BoxBreakStart() = default;
    explicit BoxBreakStart(const glm::vec3& boxPos) : BoxPos(boxPos) {}
    bool operator==(const BoxBreakStart&) const = default;
    std::string ToString() const;
};

// Show the combo praise for this many merges in one move.
struct ShowCombo {
    int NumberOfMerges = 0;

    ShowCombo() = default;
    explicit ShowCombo(int numberOfMerges) : NumberOfMerges(numberOfMerges) {}
    bool operator==(const ShowCombo&) const = default;
    std::string ToString() const;
};

// The level has been built and its goals and moves published.
struct LevelCreated {
    bool operator==(const LevelCreated&) const = default;
    std::string ToString() const;
};

// The bomb's aiming mode was entered (true) or left (false).
struct BombMode {
    bool BombActive = false;

    BombMode() = default;
    explicit BombMode(bool bombActive) : BombActive(bombActive) {}
    bool operator==(const BombMode&) const = default;
    std::string ToString() const;
};

// A booster was used.
struct BoosterUsed {
    Stackfold::BoosterType BoosterType = Stackfold::BoosterType::None;

    BoosterUsed() = default;
    explicit BoosterUsed(Stackfold::BoosterType boosterType) : BoosterType(boosterType) {}
    bool operator==(const BoosterUsed&) const = default;
    std::string ToString() const;
};

// A stack was put on the board and begins to unfold.
struct PutGroupNodeToGrid {
    bool operator==(const PutGroupNodeToGrid&) const = default;
    std::string ToString() const;
};

// The player took a dock stack in hand.
struct StackPicked {
    bool operator==(const StackPicked&) const = default;
    std::string ToString() const;
};

// The board took the player's dropped stack: the move begins.
struct StackDropped {
    bool operator==(const StackDropped&) const = default;
    std::string ToString() const;
};

// A block (or, sliding, the rest of the moving stack) landed on the next node of an unfolding;
// Index counts the landings of that unfold from 0.
struct BlockLanded {
    int Index = 0;

    BlockLanded() = default;
    explicit BlockLanded(int index) : Index(index) {}
    bool operator==(const BlockLanded&) const = default;
    std::string ToString() const;
};

// One round of box hits after a merge: Knocks is true when a hit left a box standing, Breaks when
// one broke (each broken box also sends BoxBreakStart).
struct BoxesHit {
    bool Knocks = false;
    bool Breaks = false;

    BoxesHit() = default;
    BoxesHit(bool knocks, bool breaks) : Knocks(knocks), Breaks(breaks) {}
    bool operator==(const BoxesHit&) const = default;
    std::string ToString() const;
};

// A goal took what a fly-to-goal effect brought, before the level asks whether it is won.
struct GoalCollected {
    int Count = 0;

    GoalCollected() = default;
    explicit GoalCollected(int count) : Count(count) {}
    bool operator==(const GoalCollected&) const = default;
    std::string ToString() const;
};

// A stack emptied by a merge bursts where it stood, in the colour it gave up.
struct StackBurst {
    MatColor Color = MatColor::None;
    glm::vec3 Position{0.0f};

    StackBurst() = default;
    StackBurst(MatColor color, const glm::vec3& position) : Color(color), Position(position) {}
    bool operator==(const StackBurst&) const = default;
    std::string ToString() const;
};

// Declares every message on the bus, each with optional subscribers (firing one nobody listens to
// is silent). LockInput comes with its interface ILockSignal and is delivered synchronously.
void DeclareAll(Engine::SignalBus& bus);

namespace detail {

inline void HashInto(std::size_t& seed, std::size_t value) {
    seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

template <class... T>
std::size_t HashFields(const T&... fields) {
    std::size_t seed = 0;
    (HashInto(seed, std::hash<T>{}(fields)), ...);
    return seed;
}

// Equal points hash alike: std::hash<float> maps 0.0 and -0.0 to the same value.
inline std::size_t HashPoint(const glm::vec3& p) {
    return HashFields(p.x, p.y, p.z);
}

}  // namespace detail

}  // namespace Signals
}  // namespace Stackfold

template <>
struct std::hash<Stackfold::Signals::SetCameraOrtho> {
    std::size_t operator()(const Stackfold::Signals::SetCameraOrtho& m) const {
        std::size_t seed = m.Elements.size();
        for (const auto& p : m.Elements)
            Stackfold::Signals::detail::HashInto(seed, Stackfold::Signals::detail::HashPoint(p));
        return seed;
    }
};

template <>
struct std::hash<Stackfold::Signals::LockInput> {
    std::size_t operator()(const Stackfold::Signals::LockInput& m) const {
        return Stackfold::Signals::detail::HashFields(m.Locked, m.InputType, m.Priority);
    }
};

template <>
struct std::hash<Stackfold::Signals::PreGameStateChange> {
    std::size_t operator()(const Stackfold::Signals::PreGameStateChange& m) const {
        return Stackfold::Signals::detail::HashFields(m.NewGameState, m.PreviousGameState);
    }
};

template <>
struct std::hash<Stackfold::Signals::PostGameStateChange> {
    std::size_t operator()(const Stackfold::Signals::PostGameStateChange& m) const {
        return Stackfold::Signals::detail::HashFields(m.NewGameState, m.PreviousGameState);
    }
};

template <>
struct std::hash<Stackfold::Signals::OnHoldPerformed> {
    std::size_t operator()(const Stackfold::Signals::OnHoldPerformed& m) const {
        return Stackfold::Signals::detail::HashFields(m.Stack);
    }
};

template <>
struct std::hash<Stackfold::Signals::OnHold> {
    std::size_t operator()(const Stackfold::Signals::OnHold& m) const {
        return Stackfold::Signals::detail::HashPoint(m.Position);
    }
};

template <>
struct std::hash<Stackfold::Signals::OnHoldCanceled> {
    std::size_t operator()(const Stackfold::Signals::OnHoldCanceled& m) const {
        return Stackfold::Signals::detail::HashFields(m.Released);
    }
};

template <>
struct std::hash<Stackfold::Signals::OnTapNotOnGridNode> {
    std::size_t operator()(const Stackfold::Signals::OnTapNotOnGridNode& m) const {
        return Stackfold::Signals::detail::HashFields(m.gridNode);
    }
};

template <>
struct std::hash<Stackfold::Signals::MergeStart> {
    std::size_t operator()(const Stackfold::Signals::MergeStart& m) const {
        std::size_t seed = Stackfold::Signals::detail::HashFields(m.NodeColor, m.NodeCount);
        Stackfold::Signals::detail::HashInto(seed, Stackfold::Signals::detail::HashPoint(m.MergePos));
        return seed;
    }
};

template <>
struct std::hash<Stackfold::Signals::BoxBreakStart> {
    std::size_t operator()(const Stackfold::Signals::BoxBreakStart& m) const {
        return Stackfold::Signals::detail::HashPoint(m.BoxPos);
    }
};

template <>
struct std::hash<Stackfold::Signals::ShowCombo> {
    std::size_t operator()(const Stackfold::Signals::ShowCombo& m) const {
        return Stackfold::Signals::detail::HashFields(m.NumberOfMerges);
    }
};

template <>
struct std::hash<Stackfold::Signals::LevelCreated> {
    std::size_t operator()(const Stackfold::Signals::LevelCreated&) const { return 0; }
};

template <>
struct std::hash<Stackfold::Signals::BombMode> {
    std::size_t operator()(const Stackfold::Signals::BombMode& m) const {
        return Stackfold::Signals::detail::HashFields(m.BombActive);
    }
};

template <>
struct std::hash<Stackfold::Signals::BoosterUsed> {
    std::size_t operator()(const Stackfold::Signals::BoosterUsed& m) const {
        return Stackfold::Signals::detail::HashFields(m.BoosterType);
    }
};

template <>
struct std::hash<Stackfold::Signals::PutGroupNodeToGrid> {
    std::size_t operator()(const Stackfold::Signals::PutGroupNodeToGrid&) const { return 0; }
};

template <>
struct std::hash<Stackfold::Signals::StackPicked> {
    std::size_t operator()(const Stackfold::Signals::StackPicked&) const { return 0; }
};

template <>
struct std::hash<Stackfold::Signals::StackDropped> {
    std::size_t operator()(const Stackfold::Signals::StackDropped&) const { return 0; }
};

template <>
struct std::hash<Stackfold::Signals::BlockLanded> {
    std::size_t operator()(const Stackfold::Signals::BlockLanded& m) const {
        return Stackfold::Signals::detail::HashFields(m.Index);
    }
};

template <>
struct std::hash<Stackfold::Signals::BoxesHit> {
    std::size_t operator()(const Stackfold::Signals::BoxesHit& m) const {
        return Stackfold::Signals::detail::HashFields(m.Knocks, m.Breaks);
    }
};

template <>
struct std::hash<Stackfold::Signals::GoalCollected> {
    std::size_t operator()(const Stackfold::Signals::GoalCollected& m) const {
        return Stackfold::Signals::detail::HashFields(m.Count);
    }
};

template <>
struct std::hash<Stackfold::Signals::StackBurst> {
    std::size_t operator()(const Stackfold::Signals::StackBurst& m) const {
        std::size_t seed = Stackfold::Signals::detail::HashFields(m.Color);
        Stackfold::Signals::detail::HashInto(seed, Stackfold::Signals::detail::HashPoint(m.Position));
        return seed;
    }
};
