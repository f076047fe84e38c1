// Builds the win screen. The card waits a moment, so the goal's last tick is seen first, then
// pops in with the stars earned (by the moves left), the coins counting up and what a chest the
// stars opened gave.
#include "game/gui/GameoverWinScreenPrb.h"

#include "game/gui/CountUpTextModule.h"
#include "game/gui/PopIn.h"
#include "game/gui/ScreenParts.h"
#include "vorn/auto_gui/modules/StagesModule.h"
#include "vorn/auto_gui/modules/TextModule.h"

namespace Stackfold {

namespace {

using Engine::UI::Image;
using Engine::UI::UiTheme;
using VornExtensions::AutoGUI::Modules::StagesModule;
using VornExtensions::AutoGUI::Modules::TextModule;
using VornExtensions::AutoGUI::Modules::Helpers::StageHelper;
using VornExtensions::AutoGUI::Modules::Identity::ID;

// How long the card waits before it pops in.
constexpr float CardDelay = 0.6f;

// Three stars, the middle one raised and bigger: gold when earned, grey when not.
void BuildStars(GUIScreen* screen, Image* card) {
    auto* stars = card->gameObject()->AddComponent<StagesModule>();
    stars->id = ID::GameplayStarsCount;
    struct Place {
        float size;
        glm::vec2 offset;
    };
    for (const Place& place : {Place{180, {-230, -190}}, Place{240, {0, -120}}, Place{180, {230, -190}}}) {
        Image* holder = ScreenParts::Icon(card->transform(), "star", place.size, {0.5f, 1}, place.offset);
        holder->color = {1, 1, 1, 0};  // the stage's parts draw the star
        auto* stage = holder->gameObject()->AddComponent<StageHelper>();
        Image* earned = ScreenParts::Icon(holder->transform(), "star", place.size);
        Image* missing = ScreenParts::Icon(holder->transform(), "star", place.size);
        missing->color = {0.55f, 0.53f, 0.68f, 0.55f};
        Image* upcoming = ScreenParts::Icon(holder->transform(), "star", place.size);
        upcoming->color = missing->color;
        stage->completed = earned->gameObject();
        stage->actual = missing->gameObject();
        stage->next = upcoming->gameObject();
        stars->stages.emplace_back(stage);
    }
    screen->AddModule(stars);
}

// The coins the win gives, counted up once the card is in.
void BuildReward(GUIScreen* screen, Image* card) {
    const UiTheme& theme = UiTheme::Current();
    Image* row = ScreenParts::Pill(card->transform(), "Reward", Flat(theme.field), 44);
    row->rectTransform()->Place({0.5f, 1}, {300, 96}, {0, -478});
    ScreenParts::Icon(row->transform(), "coin", 96, {0, 0.5f}, {-20, 0});
    Engine::UI::Text* coins = ScreenParts::FillLabel(row->transform(), "+0", 56, theme.text, true,
                                                     Engine::UI::TextAnchor::MiddleCenter, {70, 0, 10, 0});
    auto* count = row->gameObject()->AddComponent<CountUpTextModule>();
    count->id = ID::WinCollectedText;
    count->TMP = coins;
    count->Delay = CardDelay + 0.3f;
    screen->AddModule(count);
    row->gameObject()->SetActive(false);
}

// What a chest the win opened gave; the label stays empty when no chest opened.
void BuildChestLine(GUIScreen* screen, Image* card) {
    const UiTheme& theme = UiTheme::Current();
    Engine::UI::Text* line =
        ScreenParts::FillLabel(card->transform(), "", theme.bodySize + 2, theme.success.lip);
    line->rectTransform()->Place({0.5f, 1}, {800, 70}, {0, -600});
    auto* module = line->gameObject()->AddComponent<TextModule>();
    module->id = ID::WinChestText;
    module->TMP = line;
    screen->AddModule(module);
}

}  // namespace

Engine::Template<GUIScreen> GameoverWinScreenPrb() {
    return {"GameoverWinScreenPrb", [](Engine::GameObject& root) {
                const UiTheme& theme = UiTheme::Current();
                ScreenParts::Root parts =
                    ScreenParts::MakeScreen(root, GUIScreenType::GameoverWin, ScreenSortOrder::GameOver);
                ScreenParts::Dimmer(parts.rect);
                Image* card = ScreenParts::EndCard(parts, "Level complete!", theme.success, 920);
                PopIn* pop = card->GetComponent<PopIn>();
                pop->fromScale = 0;
                pop->delay = CardDelay;

                BuildStars(parts.screen, card);
                Engine::UI::Text* praise = ScreenParts::FillLabel(card->transform(), "Every goal collected!",
                                                                  theme.headingSize, theme.text);
                praise->rectTransform()->Place({0.5f, 1}, {800, 90}, {0, -370});
                BuildReward(parts.screen, card);
                BuildChestLine(parts.screen, card);

                ScreenParts::EndButtonRow(parts.screen, card->transform(), "Next level",
                                          Engine::UI::ButtonStyle::Success, ID::WinNextLevelButton,
                                          ID::WinHomeButton, 40);
                return parts.screen;
            }};
}

}  // namespace Stackfold
