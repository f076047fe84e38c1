// Text forms of the game's messages and their declaration on the scene's event bus.
#include "game/signals/Signals.h"

#include <cstdio>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "engine/signals/SignalBus.h"

namespace Stackfold::Signals {
namespace {

using Field = std::pair<std::string_view, std::string>;

// "Name { A = 1, B = 2 }", and "Name { }" for a message without fields.
std::string Format(std::string_view name, std::initializer_list<Field> fields) {
    std::string text(name);
    text += " { ";
    bool first = true;
    for (const auto& [fieldName, value] : fields) {
        // The separator is written before each field except the first, so none trails at the end.
        if (!first) text += ", ";
        first = false;
        text += fieldName;
        text += " = ";
        text += value;
    }
    // The opening " { " already ends in a space, so an empty list needs just the brace:
    // "LevelCreated { }", against "BombMode { BombActive = True }".
    text += fields.size() == 0 ? "}" : " }";
    return text;
}

std::string Text(bool value) {
    return value ? "True" : "False";
}
std::string Text(int value) {
    return std::to_string(value);
}

std::string Text(const glm::vec3& p) {
    // Ordinary coordinates fit easily: (1.5, 0, -2.25) prints as "(1.50, 0.00, -2.25)". Values
    // near the float maximum have 39 digits before the point, and three of them would overrun 96
    // bytes; snprintf then cuts the text short and still terminates it.
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f, %.2f)", static_cast<double>(p.x),
                  static_cast<double>(p.y), static_cast<double>(p.z));
    return buffer;
}

// An empty list gives "[]"; two points give "[(0.00, 0.00, 0.00), (1.00, 0.00, 2.00)]", each
// element going through the point overload above.
std::string Text(const std::vector<glm::vec3>& points) {
    std::string text = "[";
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i > 0) text += ", ";
        text += Text(points[i]);
    }
    return text + "]";
}

// A reference prints as its object's type, or null when there is none.
std::string Text(const Stack* stack) {
    return stack ? "Stack" : "null";
}
// The pointer overloads matter: without them a call with a pointer would still compile, since a
// pointer converts to bool, and would print True or False.
std::string Text(const GridNode* node) {
    return node ? "GridNode" : "null";
}

}  // namespace

std::string SetCameraOrtho::ToString() const {
    return Format("SetCameraOrtho", {{"Elements", Text(Elements)}});
}

// The enum's ToString is called with its namespace because inside this member the bare name finds
// LockInput::ToString first and the lookup stops there. The same holds for the other messages that
// print an enum.
std::string LockInput::ToString() const {
    return Format("LockInput", {{"Locked", Text(Locked)},
                                {"InputType", Stackfold::ToString(InputType)},
                                {"Priority", Text(Priority)}});
}

// The new state is printed ahead of the previous one, so a logged change reads from its target
// back to its source.
std::string PreGameStateChange::ToString() const {
    return Format("PreGameStateChange", {{"NewGameState", Stackfold::ToString(NewGameState)},
                                         {"PreviousGameState", Stackfold::ToString(PreviousGameState)}});
}

std::string PostGameStateChange::ToString() const {
    return Format("PostGameStateChange", {{"NewGameState", Stackfold::ToString(NewGameState)},
                                          {"PreviousGameState", Stackfold::ToString(PreviousGameState)}});
}

// Inside this struct Stack names the member, not the type. The text tells only whether a stack is
// set: messages for two different stacks print alike although they compare unequal.
std::string OnHoldPerformed::ToString() const {
    return Format("OnHoldPerformed", {{"Stack", Text(Stack)}});
}

std::string OnHold::ToString() const {
    return Format("OnHold", {{"Position", Text(Position)}});
}

std::string OnHoldCanceled::ToString() const {
    return Format("OnHoldCanceled", {{"Released", Text(Released)}});
}

std::string OnTapNotOnGridNode::ToString() const {
    return Format("OnTapNotOnGridNode", {{"gridNode", Text(gridNode)}});
}

// Positions are rounded to two decimals, so messages that differ by less can share a text while
// being unequal. Compare the messages themselves, not their texts.
std::string MergeStart::ToString() const {
    return Format("MergeStart", {{"NodeColor", Stackfold::ToString(NodeColor)},
                                 {"NodeCount", Text(NodeCount)},
                                 {"MergePos", Text(MergePos)}});
}

std::string BoxBreakStart::ToString() const {
    return Format("BoxBreakStart", {{"BoxPos", Text(BoxPos)}});
}

std::string ShowCombo::ToString() const {
    return Format("ShowCombo", {{"NumberOfMerges", Text(NumberOfMerges)}});
}

std::string LevelCreated::ToString() const {
    return Format("LevelCreated", {});
}

std::string BombMode::ToString() const {
    return Format("BombMode", {{"BombActive", Text(BombActive)}});
}

std::string BoosterUsed::ToString() const {
    return Format("BoosterUsed", {{"BoosterType", Stackfold::ToString(BoosterType)}});
}

std::string PutGroupNodeToGrid::ToString() const {
    return Format("PutGroupNodeToGrid", {});
}

std::string StackPicked::ToString() const {
    return Format("StackPicked", {});
}

std::string StackDropped::ToString() const {
    return Format("StackDropped", {});
}

std::string BlockLanded::ToString() const {
    return Format("BlockLanded", {{"Index", Text(Index)}});
}

// The flags are printed separately because one round can set both: "BoxesHit { Knocks = True,
// Breaks = True }".
std::string BoxesHit::ToString() const {
    return Format("BoxesHit", {{"Knocks", Text(Knocks)}, {"Breaks", Text(Breaks)}});
}

std::string GoalCollected::ToString() const {
    return Format("GoalCollected", {{"Count", Text(Count)}});
}

std::string StackBurst::ToString() const {
    return Format("StackBurst", {{"Color", Stackfold::ToString(Color)}, {"Position", Text(Position)}});
}

// Nothing derives this list from the message types, so a message added to the header needs its own
// line here.
void DeclareAll(Engine::SignalBus& bus) {
    // The one declaration that goes through an interface and asks for RunSync. A listener that
    // knows only ILockSignal can read GetLocked, but not the input type or the priority.
    bus.DeclareSignalWithInterfaces<LockInput>().OptionalSubscriber().RunSync();
    bus.DeclareSignal<SetCameraOrtho>().OptionalSubscriber();
    bus.DeclareSignal<PreGameStateChange>().OptionalSubscriber();
    bus.DeclareSignal<PostGameStateChange>().OptionalSubscriber();
    bus.DeclareSignal<OnHoldPerformed>().OptionalSubscriber();
    bus.DeclareSignal<OnHold>().OptionalSubscriber();
    bus.DeclareSignal<OnHoldCanceled>().OptionalSubscriber();
    // ObjectivesManager listens to this message and the next one to start its fly-to-goal effects.
    bus.DeclareSignal<MergeStart>().OptionalSubscriber();
    bus.DeclareSignal<BoxBreakStart>().OptionalSubscriber();
    bus.DeclareSignal<ShowCombo>().OptionalSubscriber();
    bus.DeclareSignal<LevelCreated>().OptionalSubscriber();
    bus.DeclareSignal<BoosterUsed>().OptionalSubscriber();
    bus.DeclareSignal<BombMode>().OptionalSubscriber();
    bus.DeclareSignal<PutGroupNodeToGrid>().OptionalSubscriber();
    bus.DeclareSignal<OnTapNotOnGridNode>().OptionalSubscriber();
    bus.DeclareSignal<StackPicked>().OptionalSubscriber();
    bus.DeclareSignal<StackDropped>().OptionalSubscriber();
    bus.DeclareSignal<BlockLanded>().OptionalSubscriber();
    bus.DeclareSignal<BoxesHit>().OptionalSubscriber();
    // Fired by ObjectivesManager at each landing with the amount that effect brought, not the
    // goal's running total.
    bus.DeclareSignal<GoalCollected>().OptionalSubscriber();
    bus.DeclareSignal<StackBurst>().OptionalSubscriber();
}

}  // namespace Stackfold::Signals
