// Builds the win screen.
#include "game/gui/GameoverWinScreenPrb.h"

#include "game/gui/ScreenParts.h"

namespace Stackfold {

using Engine::UI::Image;
using Engine::UI::UiTheme;
using VornExtensions::AutoGUI::Modules::Identity::ID;

Engine::Template<GUIScreen> GameoverWinScreenPrb() {
    return {"GameoverWinScreenPrb", [](Engine::GameObject& root) {
                const UiTheme& theme = UiTheme::Current();
                ScreenParts::Root parts =
                    ScreenParts::MakeScreen(root, GUIScreenType::GameoverWin, ScreenSortOrder::GameOver);
                ScreenParts::Dimmer(parts.rect);
                Image* card = ScreenParts::EndCard(parts, "Level complete!", theme.success, 800);

                // Three stars, the middle one raised and bigger.
                ScreenParts::Icon(card->transform(), "star", 180, {0.5f, 1}, {-230, -190});
                ScreenParts::Icon(card->transform(), "star", 240, {0.5f, 1}, {0, -120});
                ScreenParts::Icon(card->transform(), "star", 180, {0.5f, 1}, {230, -190});
                Engine::UI::Text* praise = ScreenParts::FillLabel(card->transform(), "Every goal collected!",
                                                                  theme.headingSize, theme.text);
                praise->rectTransform()->Place({0.5f, 1}, {800, 90}, {0, -410});

                Engine::UI::Button* next = ScreenParts::EndButton(card->transform(), "Next level",
                                                                  Engine::UI::ButtonStyle::Success, 70);
                ScreenParts::BindButton(parts.screen, next, ID::WinNextLevelButton);
                return parts.screen;
            }};
}

}  // namespace Stackfold
