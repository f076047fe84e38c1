// Builds the pause menu: four big buttons on one card.
#include "game/gui/PausePopupPrb.h"

#include "game/gui/ScreenParts.h"

namespace Stackfold {

using Engine::UI::UiTheme;
using VornExtensions::AutoGUI::Modules::Identity::ID;

// Returns a template whose builder makes the pause screen, lays a dimmer over all of it, puts an
// end card in the safe area and stacks the buttons from a small table. BindButton ties each button
// to its id and hides it until a connection binds.
Engine::Template<GUIScreen> PausePopupPrb() {
    return {"PausePopupPrb", [](Engine::GameObject& root) {
                const UiTheme& theme = UiTheme::Current();
                ScreenParts::Root parts =
                    ScreenParts::MakeScreen(root, GUIScreenType::Pause, ScreenSortOrder::Pause);
                ScreenParts::Dimmer(parts.rect);
                Engine::UI::Image* card = ScreenParts::EndCard(parts, "Paused", theme.secondary, 1000);
                struct Entry {
                    const char* label;
                    Engine::UI::ButtonStyle style;
                    ID id;
                };
                const Entry entries[] = {
                    {"Resume", Engine::UI::ButtonStyle::Success, ID::PauseResumeButton},
                    {"Settings", Engine::UI::ButtonStyle::Secondary, ID::PauseSettingsButton},
                    {"Replay tutorial", Engine::UI::ButtonStyle::Neutral, ID::PauseTutorialButton},
                    {"Home", Engine::UI::ButtonStyle::Neutral, ID::PauseHomeButton}};
                // The stack is filled from the top: the bottoms are 660, 460, 260 and 60, with 40
                // units between buttons 160 high. A fifth entry would land at -140, below the
                // card, unless this start and the card's height grow.
                float bottom = 60 + 3 * 200;
                for (const Entry& entry : entries) {
                    Engine::UI::Button* button =
                        ScreenParts::EndButton(card->transform(), entry.label, entry.style, bottom);
                    // Widens the button from the 600 units EndButton gave it.
                    button->rectTransform()->Place({0.5f, 0}, {680, 160}, {0, bottom});
                    ScreenParts::BindButton(parts.screen, button, entry.id);
                    bottom -= 200;
                }
                return parts.screen;
            }};
}

}  // namespace Stackfold
