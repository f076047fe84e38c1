// Builds the lose screen.
#include "game/gui/GameoverLoseScreenPrb.h"

#include "game/gui/ScreenParts.h"
#include "vorn/auto_gui/modules/ButtonModule.h"

namespace Stackfold {

using Engine::UI::Image;
using Engine::UI::UiTheme;
using VornExtensions::AutoGUI::Modules::ButtonModule;
using VornExtensions::AutoGUI::Modules::Identity::ID;

Engine::Template<GUIScreen> GameoverLoseScreenPrb() {
    return {"GameoverLoseScreenPrb", [](Engine::GameObject& root) {
                const UiTheme& theme = UiTheme::Current();
                ScreenParts::Root parts =
                    ScreenParts::MakeScreen(root, GUIScreenType::GameoverLose, ScreenSortOrder::GameOver);
                ScreenParts::Dimmer(parts.rect);
                Image* card = ScreenParts::EndCard(parts, "Out of moves", theme.danger, 800);

                // The empty moves counter, as the HUD showed it.
                Image* badge =
                    ScreenParts::Pill(card->transform(), "No Moves", {theme.header, theme.headerBottom}, 120);
                badge->rectTransform()->Place({0.5f, 1}, {240, 240}, {0, -120});
                badge->borderWidth = 8;
                badge->borderColor = theme.fieldBorder;
                Engine::UI::Text* zero = ScreenParts::BrightLabel(badge->transform(), "0", 120);
                zero->rectTransform()->Stretch({0, 40, 0, 0});
                Engine::UI::Text* caption =
                    ScreenParts::FillLabel(badge->transform(), "moves", theme.smallSize, {1, 1, 1, 0.85f});
                caption->rectTransform()->Stretch({0, 30, 0, 150});

                Engine::UI::Text* comfort = ScreenParts::FillLabel(
                    card->transform(), "So close! Give it another go.", theme.bodySize + 4, theme.text);
                comfort->rectTransform()->Place({0.5f, 1}, {800, 90}, {0, -410});

                Engine::UI::Button* retry =
                    ScreenParts::EndButton(card->transform(), "Retry", Engine::UI::ButtonStyle::Primary, 70);
                auto* module = retry->gameObject()->AddComponent<ButtonModule>();
                module->id = ID::FailRetryButton;
                module->button = retry;
                parts.screen->AddModule(module);
                retry->gameObject()->SetActive(false);
                return parts.screen;
            }};
}

}  // namespace Stackfold
