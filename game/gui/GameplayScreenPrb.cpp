// Builds the gameplay screen. Everything bound to a connection starts hidden and shows itself once
// bound, so a goal slot or a booster that the level does not publish never appears.
#include "game/gui/GameplayScreenPrb.h"

#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/UiBuilder.h"
#include "game/gui/BoosterButtonBuilder.h"
#include "game/gui/CoinsNeededPanel.h"
#include "game/gui/HudLayout.h"
#include "game/gui/PopOnChange.h"
#include "game/gui/RetryConfirmPanel.h"
#include "game/gui/ScreenParts.h"
#include "vorn/auto_gui/modules/ButtonModule.h"
#include "vorn/auto_gui/modules/TargetModule.h"
#include "vorn/auto_gui/modules/TextModule.h"

namespace Stackfold {

namespace {

using Engine::UI::Image;
using Engine::UI::RectTransform;
using Engine::UI::Text;
using Engine::UI::UiBuilder;
using Engine::UI::UiTheme;
using VornExtensions::AutoGUI::Modules::ButtonModule;
using VornExtensions::AutoGUI::Modules::TargetModule;
using VornExtensions::AutoGUI::Modules::TextModule;
using VornExtensions::AutoGUI::Modules::Identity::ID;

// The HUD's sizes at the 1080 x 1920 reference.
constexpr float Edge = 36;          // margin to the safe area's sides
constexpr float TopButton = 130;    // the gear and retry: a thumb's width
constexpr float BoosterSize = 210;  // the side of a booster button
constexpr float BoosterBarBottom = 56;
// The bomb help card reaches above the hint arrows (at most 406 up), not into the dock.
constexpr float BombHelpBottom = 26;
constexpr float BombHelpHeight = HudLayout::BoosterAreaTop - BombHelpBottom;

template <class M>
M* AddModule(GUIScreen* screen, Engine::GameObject* object, ID id) {
    auto* module = object->AddComponent<M>();
    module->id = id;
    screen->AddModule(module);
    return module;
}

TextModule* AddTextModule(GUIScreen* screen, Text* label, ID id) {
    auto* module = AddModule<TextModule>(screen, label->gameObject(), id);
    module->TMP = label;
    label->gameObject()->SetActive(false);
    return module;
}

// The settings gear and retry on the left, the level in the middle, the coins on the right.
void BuildTopBar(GUIScreen* screen, RectTransform* safe) {
    const UiTheme& theme = UiTheme::Current();
    RectTransform* bar = UiBuilder::Object("Top Bar", safe);
    bar->SetAnchors({0, 1}, {1, 1});
    bar->SetPivot({0.5f, 1});
    bar->SetSizeDelta({-2 * Edge, HudLayout::TopBarHeight});
    bar->SetAnchoredPosition({0, -HudLayout::TopBarTop});

    Engine::UI::Button* gear = UiBuilder::IconButton(bar, "gear", Engine::UI::ButtonStyle::Neutral);
    gear->rectTransform()->Place({0, 0.5f}, {TopButton, TopButton});
    AddModule<ButtonModule>(screen, gear->gameObject(), ID::GameplaySettingsButton)->button = gear;
    gear->gameObject()->SetActive(false);

    Engine::UI::Button* retry = UiBuilder::Button(bar, "Retry", Engine::UI::ButtonStyle::Neutral);
    retry->rectTransform()->Place({0, 0.5f}, {200, TopButton}, {TopButton + 16, 0});
    AddModule<ButtonModule>(screen, retry->gameObject(), ID::GameplayRetryButton)->button = retry;
    retry->gameObject()->SetActive(false);

    Image* level = ScreenParts::Pill(bar, "Level", {theme.header, theme.headerBottom}, 56);
    level->rectTransform()->Place({0.5f, 0.5f}, {300, 112}, {24, 0});
    level->shadowColor = theme.cardShadow;
    level->shadowSoftness = 16;
    AddTextModule(screen, ScreenParts::BrightLabel(level->transform(), "Level 1", 56),
                  ID::GameplayLevelNumber);

    Image* coins = ScreenParts::Pill(bar, "Coins", Flat(theme.card), 50);
    coins->rectTransform()->Place({1, 0.5f}, {270, 100});
    coins->shadowColor = theme.cardShadow;
    coins->shadowSoftness = 16;
    ScreenParts::Icon(coins->transform(), "coin", 104, {0, 0.5f}, {-30, 0});
    Text* count = ScreenParts::FillLabel(coins->transform(), "0", 52, theme.text, true,
                                         Engine::UI::TextAnchor::MiddleRight, {80, 0, 32, 0});
    AddTextModule(screen, count, ID::GameplayCoinsCount);
}

// One goal: its picture, the count still to collect, and a check mark once it is met.
void BuildTarget(GUIScreen* screen, RectTransform* row, ID id) {
    const UiTheme& theme = UiTheme::Current();
    Image* slot = UiBuilder::Panel(row, "Target " + std::to_string(static_cast<int>(id) - 4), theme.field,
                                   theme.smallCornerRadius + 6);
    slot->raycastTarget = false;
    UiBuilder::Size(slot, 164, 210);
    auto* target = AddModule<TargetModule>(screen, slot->gameObject(), id);

    Image* picture = UiBuilder::Icon(slot->transform(), "box", 112);
    picture->rectTransform()->Place({0.5f, 1}, {112, 112}, {0, -18});
    target->image = picture;

    Text* count = ScreenParts::FillLabel(slot->transform(), "0", 56, theme.text);
    count->rectTransform()->SetAnchors({0, 0}, {1, 0});
    count->rectTransform()->SetPivot({0.5f, 0});
    count->rectTransform()->SetSizeDelta({0, 76});
    count->rectTransform()->SetAnchoredPosition({0, 8});
    target->countTMP = count;
    slot->gameObject()->AddComponent<PopOnChange>()->watched = count;

    Image* done = UiBuilder::Panel(slot->transform(), "Completed", theme.success.face.top, 36);
    done->gradientBottom = theme.success.face.bottom;
    done->raycastTarget = false;
    done->rectTransform()->Place({0.5f, 0}, {72, 72}, {0, 10});
    Image* check = ScreenParts::Icon(done->transform(), "check", 58);
    check->color = theme.textOnColor;
    done->gameObject()->SetActive(false);
    target->completedIcon = done->gameObject();

    slot->gameObject()->SetActive(false);
}

// The moves left on the left of a white card, the goals centred in the rest of it.
void BuildGoalsCard(GUIScreen* screen, RectTransform* safe) {
    const UiTheme& theme = UiTheme::Current();
    Image* card = ScreenParts::Card(safe, "Goals Card");
    RectTransform* rect = card->rectTransform();
    rect->SetAnchors({0, 1}, {1, 1});
    rect->SetPivot({0.5f, 1});
    rect->SetSizeDelta({-2 * Edge, HudLayout::GoalsCardHeight});
    rect->SetAnchoredPosition({0, -HudLayout::GoalsCardTop});

    Image* moves = ScreenParts::Pill(card->transform(), "Moves", {theme.header, theme.headerBottom},
                                     theme.cornerRadius - 8);
    moves->rectTransform()->Place({0, 0.5f}, {240, HudLayout::GoalsCardHeight - 40}, {20, 0});
    Text* caption = ScreenParts::FillLabel(moves->transform(), "Moves", theme.smallSize, {1, 1, 1, 0.85f},
                                           true, Engine::UI::TextAnchor::MiddleCenter);
    caption->rectTransform()->SetAnchors({0, 1}, {1, 1});
    caption->rectTransform()->SetPivot({0.5f, 1});
    caption->rectTransform()->SetSizeDelta({0, 60});
    caption->rectTransform()->SetAnchoredPosition({0, -14});
    Text* left = ScreenParts::BrightLabel(moves->transform(), "0", 92);
    left->rectTransform()->Stretch({0, 10, 0, 64});
    AddTextModule(screen, left, ID::GameplayMoves);

    RectTransform* goals = UiBuilder::Object("Goals", card->transform());
    goals->Stretch({280, 20, 20, 20});
    auto* row = goals->gameObject()->AddComponent<Engine::UI::HorizontalLayoutGroup>();
    row->spacing = 18;
    row->childAlignment = Engine::UI::TextAnchor::MiddleCenter;
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    for (ID id : {ID::Target1, ID::Target2, ID::Target3, ID::Target4}) BuildTarget(screen, goals, id);
}

// Shown while bomb mode is on, over the booster buttons and their hint arrows: what to do, and
// the way out.
Engine::GameObject* BuildBombHelpPanel(GUIScreen* screen, RectTransform* safe) {
    const UiTheme& theme = UiTheme::Current();
    Image* panel = ScreenParts::Card(safe, "Bomb Help");
    panel->raycastTarget = true;  // the boosters under it must not take a second press
    RectTransform* rect = panel->rectTransform();
    rect->SetAnchors({0, 0}, {1, 0});
    rect->SetPivot({0.5f, 0});
    rect->SetSizeDelta({-2 * Edge, BombHelpHeight});
    rect->SetAnchoredPosition({0, BombHelpBottom});
    panel->borderWidth = 6;
    panel->borderColor = theme.danger.face.bottom;

    ScreenParts::Icon(panel->transform(), "bomb", 190, {0, 0.5f}, {34, 6});
    Text* title = ScreenParts::FillLabel(panel->transform(), "Bomb ready!", theme.headingSize, theme.text,
                                         true, Engine::UI::TextAnchor::MiddleLeft);
    title->rectTransform()->SetAnchors({0, 1}, {1, 1});
    title->rectTransform()->SetPivot({0.5f, 1});
    title->rectTransform()->SetSizeDelta({-290, 76});
    title->rectTransform()->SetAnchoredPosition({115, -34});
    Text* hint =
        ScreenParts::FillLabel(panel->transform(), "Tap a tile to blast it and its neighbours",
                               theme.bodySize, theme.textMuted, true, Engine::UI::TextAnchor::UpperLeft);
    hint->horizontalOverflow = Engine::UI::HorizontalWrapMode::Wrap;
    hint->rectTransform()->SetAnchors({0, 1}, {1, 1});
    hint->rectTransform()->SetPivot({0.5f, 1});
    hint->rectTransform()->SetSizeDelta({-290, 110});
    hint->rectTransform()->SetAnchoredPosition({115, -116});

    Engine::UI::Button* cancel =
        UiBuilder::Button(panel->transform(), "Cancel", Engine::UI::ButtonStyle::Danger);
    cancel->rectTransform()->Place({1, 0}, {300, theme.touchTarget + 10}, {-36, 40});
    AddModule<ButtonModule>(screen, cancel->gameObject(), ID::BombCancelButton)->button = cancel;
    cancel->gameObject()->SetActive(false);

    panel->gameObject()->SetActive(false);
    return panel->gameObject();
}

// The three booster slots, centred at the bottom; slots without a booster stay hidden.
void BuildBoosterBar(GUIScreen* screen, RectTransform* safe, Engine::GameObject* bombHelp) {
    RectTransform* bar = UiBuilder::Object("Boosters", safe);
    bar->SetAnchors({0, 0}, {1, 0});
    bar->SetPivot({0.5f, 0});
    bar->SetSizeDelta({-2 * Edge, BoosterSize});
    bar->SetAnchoredPosition({0, BoosterBarBottom});
    auto* row = bar->gameObject()->AddComponent<Engine::UI::HorizontalLayoutGroup>();
    row->spacing = 80;
    row->childAlignment = Engine::UI::TextAnchor::MiddleCenter;
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;

    struct Slot {
        ID id;
        const char* icon;
        Engine::GameObject* helpPanel;
    };
    // The bomb is published on the first slot; only its help panel is ever shown.
    for (const Slot& slot : {Slot{ID::Booster1, "bomb", bombHelp}, Slot{ID::Booster2, "reshuffle", nullptr},
                             Slot{ID::Booster3, "rainbow", nullptr}}) {
        BoosterButtonBuilder::Options options;
        options.id = slot.id;
        options.icon = slot.icon;
        options.size = BoosterSize;
        options.helpPanel = slot.helpPanel;
        screen->AddModule(BoosterButtonBuilder::Build(bar, options));
    }
}

}  // namespace

Engine::Template<GUIScreen> GameplayScreenPrb() {
    return {"GameplayScreenPrb", [](Engine::GameObject& root) {
                ScreenParts::Root parts =
                    ScreenParts::MakeScreen(root, GUIScreenType::Gameplay, ScreenSortOrder::Gameplay);
                // The HUD fades out slowly at the end of a level, so the goal's last tick is still
                // seen while the end card waits to pop in.
                parts.screen->CloseAnimTime = 0.6f;
                BuildTopBar(parts.screen, parts.safeArea);
                BuildGoalsCard(parts.screen, parts.safeArea);
                Engine::GameObject* bombHelp = BuildBombHelpPanel(parts.screen, parts.safeArea);
                BuildBoosterBar(parts.screen, parts.safeArea, bombHelp);
                // Drawn over the boosters it covers.
                bombHelp->transform()->SetAsLastSibling();
                RetryConfirmPanel::Build(parts);
                CoinsNeededPanel::Build(parts);
                return parts.screen;
            }};
}

}  // namespace Stackfold
