// Builds the lose screen. The card says why the level was lost: the moves ran out, or the board
// has no free node left; how far each goal got; and offers Continue beside Retry and Home. Each reason is a
// group (its ribbon title, badge and words) that the level's lose reason switches on.
#include "game/gui/GameoverLoseScreenPrb.h"

#include "game/gui/CoinsNeededPanel.h"
#include "game/gui/ScreenParts.h"
#include "vorn/auto_gui/modules/OnOffModule.h"
#include "vorn/auto_gui/modules/TextModule.h"

namespace Stackfold {

namespace {

using Engine::UI::Image;
using Engine::UI::Text;
using Engine::UI::UiTheme;
using VornExtensions::AutoGUI::Modules::OnOffModule;
using VornExtensions::AutoGUI::Modules::TextModule;
using VornExtensions::AutoGUI::Modules::Identity::ID;

// Assembles one card that serves both causes of defeat. The template's function makes the card,
// keeps the ribbon title that came with it for one reason and adds a second title for the other;
// AddReason then ties each title to its badge and words under one module. The two sets lie in the
// same places and start inactive, so the level should switch on just one of the two ids.
struct Reason {
    const char* comfort;
    ID id;
};

// The picture at the top of the card, in the HUD's header colours.
Image* Badge(Engine::Transform* card, const std::string& name, float radius) {
    const UiTheme& theme = UiTheme::Current();
    Image* badge = ScreenParts::Pill(card, name, {theme.header, theme.headerBottom}, radius);
    // With sides of 240, a radius of 120 makes the badge a full circle, while 60 leaves a square
    // with rounded corners.
    badge->rectTransform()->Place({0.5f, 1}, {240, 240}, {0, -120});
    badge->borderWidth = 8;
    badge->borderColor = theme.fieldBorder;
    return badge;
}

// The empty moves counter, as the HUD showed it.
Image* MovesBadge(Engine::Transform* card) {
    const UiTheme& theme = UiTheme::Current();
    Image* badge = Badge(card, "No Moves", 120);
    Text* zero = ScreenParts::BrightLabel(badge->transform(), "0", 120);
    zero->rectTransform()->Stretch({0, 40, 0, 0});
    Text* caption = ScreenParts::FillLabel(badge->transform(), "moves", theme.smallSize, {1, 1, 1, 0.85f});
    // The insets leave the caption a strip 60 high out of the badge's 240 (240 - 30 - 150).
    caption->rectTransform()->Stretch({0, 30, 0, 150});
    return badge;
}

// A small board whose every node is taken.
Image* FullBoardBadge(Engine::Transform* card) {
    const UiTheme& theme = UiTheme::Current();
    Image* badge = Badge(card, "Full Board", 60);
    constexpr float Cell = 56, Gap = 10;
    const Engine::UI::ButtonColors* tiles[] = {&theme.danger, &theme.primary, &theme.success};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            Image* cell = ScreenParts::Pill(badge->transform(), "Taken", tiles[(row + column) % 3]->face, 12);
            cell->rectTransform()->Place({0.5f, 0.5f}, {Cell, Cell},
                                         {(column - 1) * (Cell + Gap), (1 - row) * (Cell + Gap)});
        }
    return badge;
}

void AddReason(GUIScreen* screen, Image* card, Text* ribbonTitle, Image* badge, const Reason& reason) {
    const UiTheme& theme = UiTheme::Current();
    Text* comfort = ScreenParts::FillLabel(card->transform(), reason.comfort, theme.bodySize + 4, theme.text);
    comfort->rectTransform()->Place({0.5f, 1}, {800, 90}, {0, -410});
    // The module sits on the card, not on a part that it switches off. The card ends up with one
    // such module per reason, told apart by id.
    auto* module = card->gameObject()->AddComponent<OnOffModule>();
    module->id = reason.id;
    for (Engine::GameObject* part : {ribbonTitle->gameObject(), badge->gameObject(), comfort->gameObject()}) {
        module->objectsToControll.emplace_back(part);
        part->SetActive(false);
    }
    screen->AddModule(module);
}

// How far each goal got: the player sees how close the level was.
void BuildGoalsLine(GUIScreen* screen, Image* card) {
    const UiTheme& theme = UiTheme::Current();
    Text* line = ScreenParts::FillLabel(card->transform(), "", theme.bodySize, theme.textMuted);
    line->rectTransform()->Place({0.5f, 1}, {820, 70}, {0, -515});
    auto* module = line->gameObject()->AddComponent<TextModule>();
    module->id = ID::FailGoalsText;
    module->TMP = line;
    screen->AddModule(module);
}

// The second chance: its label says what it gives and costs, or how many coins are missing.
void BuildContinue(GUIScreen* screen, Image* card) {
    Engine::UI::Button* button =
        ScreenParts::EndButton(card->transform(), "Continue", Engine::UI::ButtonStyle::Success, 260);
    button->rectTransform()->Place({0.5f, 0}, {760, 170}, {0, 260});
    ScreenParts::BindButton(screen, button, ID::FailContinueButton);
    Text* label = button->gameObject()->GetComponentInChildren<Text>(true);
    auto* module = label->gameObject()->AddComponent<TextModule>();
    module->id = ID::FailContinueLabel;
    module->TMP = label;
    screen->AddModule(module);
}

}  // namespace

Engine::Template<GUIScreen> GameoverLoseScreenPrb() {
    return {"GameoverLoseScreenPrb", [](Engine::GameObject& root) {
                const UiTheme& theme = UiTheme::Current();
                ScreenParts::Root parts =
                    ScreenParts::MakeScreen(root, GUIScreenType::GameoverLose, ScreenSortOrder::GameOver);
                ScreenParts::Dimmer(parts.rect);
                Image* card = ScreenParts::EndCard(parts, "Out of moves", theme.danger, 1040);
                Engine::Transform* ribbon = card->transform()->Find("Ribbon");
                Text* outOfMoves = ribbon->gameObject()->GetComponentInChildren<Text>(true);
                Text* boardFull = ScreenParts::BrightLabel(ribbon, "Board full", 64);
                boardFull->outlineColor = theme.danger.lip;

                AddReason(parts.screen, card, outOfMoves, MovesBadge(card->transform()),
                          {"So close! Give it another go.", ID::FailOutOfMoves});
                AddReason(parts.screen, card, boardFull, FullBoardBadge(card->transform()),
                          {"No room left! Give it another go.", ID::FailBoardFull});

                BuildGoalsLine(parts.screen, card);
                BuildContinue(parts.screen, card);
                ScreenParts::EndButtonRow(parts.screen, card->transform(), "Retry",
                                          Engine::UI::ButtonStyle::Primary, ID::FailRetryButton,
                                          ID::FailHomeButton, 70);
                CoinsNeededPanel::Build(parts);
                return parts.screen;
            }};
}

}  // namespace Stackfold
