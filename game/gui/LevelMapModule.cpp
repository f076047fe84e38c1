// The level map's drawing and taps.
#include "game/gui/LevelMapModule.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/reactive/Disposable.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiBuilder.h"
#include "game/gui/ScreenParts.h"
#include "utility/TransformExtensions.h"

namespace Stackfold {

using Engine::UI::Image;
using Engine::UI::RectTransform;
using Engine::UI::UiBuilder;
using Engine::UI::UiTheme;
using VornExtensions::AutoGUI::Modules::CompositeDisposablePtr;
using VornExtensions::AutoGUI::Modules::IDataPack;
using VornExtensions::AutoGUI::Modules::PackValue;

namespace {

// Turns each published LevelMap into a scrolling column of level buttons. Connect subscribes Show
// to the pack's values, and Show throws away the old content and builds it again from the new map.
// ActionConnectParameter keeps a pointer to the connection's command, which Play executes with the
// tapped level until the connection is disposed. Show fills shown and nodes in the same order, and
// NodeOf relies on that to find a button by level.
constexpr float NodeSize = 150;
constexpr float CurrentSize = 190;
constexpr float Padding = 200;  // above the top level and below the tutorial

// The dotted path between two neighbouring levels.
void Dots(Engine::Transform* content, glm::vec2 from, glm::vec2 to) {
    const UiTheme& theme = UiTheme::Current();
    for (int dot = 1; dot <= 2; ++dot) {
        // The dots hang at one and two thirds of the way: between y -430 and y -200 they get about
        // -353 and -277.
        const glm::vec2 at = from + (to - from) * (static_cast<float>(dot) / 3.0f);
        Image* image = ScreenParts::Pill(content, "Path", Flat(theme.card), 14);
        image->rectTransform()->Place({0.5f, 1}, {28, 28}, at);
        image->color = {1, 1, 1, 0.8f};
    }
}

// The best stars under a level's button, grey where none was won.
void Stars(Engine::Transform* node, int stars) {
    for (int star = 0; star < 3; ++star) {
        // The x offsets are -54, 0 and 54; the middle star hangs 8 units lower, at -42 instead of
        // -34.
        Image* icon = ScreenParts::Icon(node, "star", 56, {0.5f, 0},
                                        {(star - 1) * 54.0f, -34.0f + (star == 1 ? -8 : 0)});
        // With 2 stars the first two keep their colour and the third turns grey; with 0 all three
        // do.
        if (star >= stars) icon->color = {0.55f, 0.53f, 0.68f, 0.55f};
    }
}

// "Hard" or "Wall" over a level's button.
void Tag(Engine::Transform* node, const std::string& difficulty) {
    const UiTheme& theme = UiTheme::Current();
    const bool wall = difficulty == "wall";
    if (!wall && difficulty != "hard") return;
    const Engine::UI::ButtonColors& colors = wall ? theme.danger : theme.primary;
    Image* tag = ScreenParts::Pill(node, wall ? "Wall" : "Hard", colors.face, 26);
    tag->rectTransform()->Place({0.5f, 1}, {150, 56}, {0, 40});
    tag->borderWidth = 4;
    tag->borderColor = {1, 1, 1, 1};
    ScreenParts::BrightLabel(tag->transform(), wall ? "Wall" : "Hard", 34)->outlineColor = colors.lip;
}

}  // namespace

glm::vec2 LevelMapModule::NodePosition(int index, int count) {
    // Index 0 lies lowest: of 6 entries it is 200 + 5 * 230 = 1350 below the top, and index 5 is
    // 200 below.
    const float fromTop = Padding + static_cast<float>(count - 1 - index) * Step;
    return {std::sin(static_cast<float>(index) * 1.1f) * Sway, -fromTop};
}

CompositeDisposablePtr LevelMapModule::Connect(const IDataPack& pack) {
    auto composite = NewComposite();
    auto selector = pack.GetSelector<LevelMap>();
    composite->Add(
        pack.Values().Subscribe([self = Engine::Ref<LevelMapModule>(this), selector](const PackValue& x) {
            if (self) self->Show(selector(x));
        }));
    return composite;
}

CompositeDisposablePtr LevelMapModule::ActionConnectParameter(Engine::ReactiveCommandBase& base) {
    // The pointer is not owned, so disposing the connection clears it; Play then does nothing.
    command = &GetCommand<int>(base);
    auto composite = NewComposite();
    composite->Add(Engine::Disposable::Create([self = Engine::Ref<LevelMapModule>(this)] {
        if (self) self->command = nullptr;
    }));
    return composite;
}

void LevelMapModule::Play(int level) {
    if (command) command->Execute(level);
}

RectTransform* LevelMapModule::NodeOf(int level) const {
    // The index is not the level, since a map may start later: for a player at level 100 the first
    // entry is level 40.
    for (std::size_t i = 0; i < shown.entries.size() && i < nodes.size(); ++i)
        if (shown.entries[i].level == level) return nodes[i].Get();
    return nullptr;
}

void LevelMapModule::Show(const LevelMap& map) {
    if (!scroll || !scroll->content) return;
    RectTransform* content = scroll->content.Get();
    // Dropped before the buttons are destroyed, so NodeOf has no stale entry to return.
    nodes.clear();
    Utility::Vorn_DestroyImmediateAllChildren(content->transform());
    shown = map;

    const int count = static_cast<int>(map.entries.size());
    // Six entries need 400 + 5 * 230 = 1550 units; the max keeps an empty map at the bare padding.
    content->SetSizeDelta({0, 2 * Padding + static_cast<float>(std::max(count - 1, 0)) * Step});
    // The dots are added before the buttons, so the path is drawn under them.
    for (int i = 0; i + 1 < count; ++i) Dots(content, NodePosition(i, count), NodePosition(i + 1, count));

    int currentIndex = 0;
    for (int i = 0; i < count; ++i) {
        const LevelMapEntry& entry = map.entries[static_cast<std::size_t>(i)];
        const bool current = entry.state == LevelMapEntry::State::Current;
        const bool locked = entry.state == LevelMapEntry::State::Locked;
        if (current) currentIndex = i;
        const float size = current ? CurrentSize : NodeSize;
        const auto style = current  ? Engine::UI::ButtonStyle::Primary
                           : locked ? Engine::UI::ButtonStyle::Neutral
                                    : Engine::UI::ButtonStyle::Secondary;
        // Widened before adding 1, because the last entry can be INT_MAX and the sum would
        // overflow an int.
        Engine::UI::Button* button =
            UiBuilder::Button(content, std::to_string(static_cast<long long>(entry.level) + 1), style);
        button->gameObject()->SetName("Level " + std::to_string(static_cast<long long>(entry.level) + 1));
        const glm::vec2 at = NodePosition(i, count);
        // The button hangs by its top edge, so half its size is added to centre it on the node: at
        // y -200 a 150 button reaches from -125 to -275.
        button->rectTransform()->Place({0.5f, 1}, {size, size}, {at.x, at.y + size / 2});
        if (auto* label = button->gameObject()->GetComponentInChildren<Engine::UI::Text>(true))
            label->fontSize = current ? 72 : 58;
        if (locked) {
            button->SetInteractable(false);
            ScreenParts::Icon(button->transform(), "lock", 64, {1, 0}, {-10, 10});
        } else {
            // Copied out, because entry refers into the caller's map, which may be gone when the
            // tap comes.
            const int level = entry.level;
            button->onClick.AddListener([self = Engine::Ref<LevelMapModule>(this), level] {
                if (self) self->Play(level);
            });
            if (!current) Stars(button->transform(), entry.stars);
        }
        Tag(button->transform(), entry.difficulty);
        nodes.emplace_back(button->rectTransform());
    }
    // The current level in the lower part of the view, the way up ahead of it.
    if (count > 1)
        scroll->SetVerticalNormalizedPosition(std::clamp((currentIndex - 1.0f) / (count - 1.0f), 0.0f, 1.0f));
}

}  // namespace Stackfold
