// Builds the home screen.
#include "game/gui/HomeScreenPrb.h"

#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiBuilder.h"
#include "game/gui/HudLayout.h"
#include "game/gui/LevelMapModule.h"
#include "game/gui/ScreenParts.h"
#include "vorn/auto_gui/modules/TextModule.h"

namespace Stackfold {

namespace {

using Engine::UI::Image;
using Engine::UI::RectTransform;
using Engine::UI::Text;
using Engine::UI::UiBuilder;
using Engine::UI::UiTheme;
using VornExtensions::AutoGUI::Modules::TextModule;
using VornExtensions::AutoGUI::Modules::Identity::ID;

// Taken off both sides: the bar's anchors stretch across the safe area and its size delta is -2 *
// Edge, so a parent 1080 units wide gives a bar of 1008.
constexpr float Edge = 36;
constexpr float TopButton = 130;
// Measured down from the safe area's top. The daily button ends at 28 + 140 + 190 + 140 = 498,
// which leaves 22 units before the map. Raise this if anything above grows.
constexpr float MapTop = 520;     // below the top bar, the stars card and the daily level
// Measured up from the safe area's bottom. The level pill spans 300 to 400, so 20 units stay free
// under the map.
constexpr float MapBottom = 420;  // above Play

// Sets the id before the screen receives the module, and returns the module so the caller can fill
// in the field its type needs, such as TMP or scroll.
template <class M>
M* AddModule(GUIScreen* screen, Engine::GameObject* object, ID id) {
    auto* module = object->AddComponent<M>();
    module->id = id;
    screen->AddModule(module);
    return module;
}

// Switches the label's object off after registering it, so a placeholder such as "Level 1" stays
// unseen until the object is activated again.
void AddText(GUIScreen* screen, Text* label, ID id) {
    AddModule<TextModule>(screen, label->gameObject(), id)->TMP = label;
    label->gameObject()->SetActive(false);
}

// The gear on the left, the coins on the right.
void BuildTopBar(GUIScreen* screen, RectTransform* safe) {
    const UiTheme& theme = UiTheme::Current();
    RectTransform* bar = UiBuilder::Object("Top Bar", safe);
    bar->SetAnchors({0, 1}, {1, 1});
    bar->SetPivot({0.5f, 1});
    bar->SetSizeDelta({-2 * Edge, HudLayout::TopBarHeight});
    bar->SetAnchoredPosition({0, -HudLayout::TopBarTop});

    Engine::UI::Button* gear = UiBuilder::IconButton(bar, "gear", Engine::UI::ButtonStyle::Neutral);
    gear->rectTransform()->Place({0, 0.5f}, {TopButton, TopButton});
    // The gear, the coins and the level number use the same ids as on the gameplay screen, so a
    // change to one of these ids concerns both screens.
    ScreenParts::BindButton(screen, gear, ID::GameplaySettingsButton);

    Image* coins = ScreenParts::Pill(bar, "Coins", Flat(theme.card), 50);
    coins->rectTransform()->Place({1, 0.5f}, {270, 100});
    coins->shadowColor = theme.cardShadow;
    coins->shadowSoftness = 16;
    ScreenParts::Icon(coins->transform(), "coin", 104, {0, 0.5f}, {-30, 0});
    AddText(screen,
            ScreenParts::FillLabel(coins->transform(), "0", 52, theme.text, true,
                                   Engine::UI::TextAnchor::MiddleRight, {80, 0, 32, 0}),
            ID::GameplayCoinsCount);
}

// The stars kept and how many more open the next chest.
void BuildStarsCard(GUIScreen* screen, RectTransform* safe) {
    const UiTheme& theme = UiTheme::Current();
    Image* card = ScreenParts::Card(safe, "Stars Card");
    // The top edge lies 28 + 140 + 30 = 198 units down and the card is 130 high, so it ends at
    // 328.
    card->rectTransform()->Place({0.5f, 1}, {860, 130},
                                 {0, -HudLayout::TopBarTop - HudLayout::TopBarHeight - 30});
    ScreenParts::Icon(card->transform(), "star", 96, {0, 0.5f}, {80, 0});
    Text* label = ScreenParts::FillLabel(card->transform(), "", theme.bodySize, theme.text, true,
                                         Engine::UI::TextAnchor::MiddleLeft, {180, 0, 30, 0});
    // "128 stars, 12 more for the next chest" is wider than the card: it takes a second line.
    label->horizontalOverflow = Engine::UI::HorizontalWrapMode::Wrap;
    AddText(screen, label, ID::HomeChestText);
}

// Today's level and its streak, under the stars.
void BuildDaily(GUIScreen* screen, RectTransform* safe) {
    Engine::UI::Button* button = UiBuilder::Button(safe, "Daily level", Engine::UI::ButtonStyle::Secondary);
    // Starts 358 units down, 30 below the stars card. The 190 here contains that card's height, so
    // the two must change together.
    button->rectTransform()->Place({0.5f, 1}, {860, 140},
                                   {0, -HudLayout::TopBarTop - HudLayout::TopBarHeight - 190});
    ScreenParts::BindButton(screen, button, ID::HomeDailyButton);
    Text* label = button->gameObject()->GetComponentInChildren<Text>(true);
    label->fontSize = 50;
    // Binds the button's own label. AddText is not used here because it would switch the label
    // off; this way "Daily level" stays as the text until another one is set.
    AddModule<TextModule>(screen, label->gameObject(), ID::HomeStreakText)->TMP = label;
}

// The path of levels, scrolled by dragging anywhere on it.
void BuildMap(GUIScreen* screen, RectTransform* safe) {
    RectTransform* area = UiBuilder::Object("Level Map", safe);
    area->Stretch({0, MapBottom, 0, MapTop});
    // Fully transparent, and created before the viewport so that it lies behind the map's content,
    // which gets the pointer first.
    Image* catcher = UiBuilder::Panel(area, "Drag Area", {1, 1, 1, 0}, 0);
    catcher->rectTransform()->Stretch();
    catcher->raycastTarget = true;  // a drag between two levels still scrolls
    auto* scroll = area->gameObject()->AddComponent<Engine::UI::ScrollRect>();
    RectTransform* viewport = UiBuilder::Object("Viewport", area);
    viewport->Stretch();
    // Clips the content to the map's area; without it, scrolled levels would be drawn over the
    // daily button and Play.
    viewport->gameObject()->AddComponent<Engine::UI::RectMask>();
    RectTransform* content = UiBuilder::Object("Content", viewport);
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    // The width follows the viewport, but the height starts at zero, so there is nothing to scroll
    // until the content is given one. With the pivot at the top it then grows downwards.
    content->SetSizeDelta({0, 0});
    content->SetAnchoredPosition({0, 0});
    scroll->content = content;
    scroll->viewport = viewport;
    scroll->horizontal = false;
    scroll->movementType = Engine::UI::MovementType::Clamped;

    auto* map = AddModule<LevelMapModule>(screen, area->gameObject(), ID::HomeLevelMap);
    map->scroll = scroll;
}

// The current level's number over the big Play button.
void BuildPlay(GUIScreen* screen, RectTransform* safe) {
    const UiTheme& theme = UiTheme::Current();
    Image* level = ScreenParts::Pill(safe, "Level", {theme.header, theme.headerBottom}, 50);
    level->rectTransform()->Place({0.5f, 0}, {320, 100}, {0, 300});
    AddText(screen, ScreenParts::BrightLabel(level->transform(), "Level 1", 54), ID::GameplayLevelNumber);
    Engine::UI::Button* play = UiBuilder::Button(safe, "Play", Engine::UI::ButtonStyle::Success);
    play->rectTransform()->Place({0.5f, 0}, {640, 190}, {0, 80});
    if (Text* text = play->gameObject()->GetComponentInChildren<Text>(true)) text->fontSize = 80;
    ScreenParts::BindButton(screen, play, ID::HomePlayButton);
}

}  // namespace

Engine::Template<GUIScreen> HomeScreenPrb() {
    return {"HomeScreenPrb", [](Engine::GameObject& root) {
                const UiTheme& theme = UiTheme::Current();
                ScreenParts::Root parts =
                    ScreenParts::MakeScreen(root, GUIScreenType::Home, ScreenSortOrder::Home);
                // Placed under the root rect, not the safe area, so the gradient also fills the
                // margins outside the safe area.
                Image* backdrop = UiBuilder::Panel(parts.rect, "Backdrop", theme.backdrop.top, 0);
                backdrop->gradientBottom = theme.backdrop.bottom;
                backdrop->rectTransform()->Stretch();
                // Stops presses that miss every control from passing through to whatever lies
                // behind this screen.
                backdrop->raycastTarget = true;
                // Sends the backdrop behind what MakeScreen has already put under the root, since
                // later siblings are drawn on top.
                backdrop->transform()->SetAsFirstSibling();
                BuildTopBar(parts.screen, parts.safeArea);
                BuildStarsCard(parts.screen, parts.safeArea);
                BuildDaily(parts.screen, parts.safeArea);
                BuildMap(parts.screen, parts.safeArea);
                BuildPlay(parts.screen, parts.safeArea);
                return parts.screen;
            }};
}

}  // namespace Stackfold
