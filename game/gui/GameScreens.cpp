// The screen kinds the game provides and their templates.
#include "game/gui/GameScreens.h"

#include "game/gui/GameoverLoseScreenPrb.h"
#include "game/gui/GameoverWinScreenPrb.h"
#include "game/gui/GameplayScreenPrb.h"
#include "game/gui/HomeScreenPrb.h"
#include "game/gui/PausePopupPrb.h"
#include "game/gui/SettingsPopupPrb.h"
#include "game/gui/TutorialScreenPrb.h"

namespace Stackfold {

// Keeps the list of screen kinds and the choice of template for each, and joins them at
// registration. A new kind needs an entry in the list and a case in ScreenTemplateFor: with only
// the entry an empty template is registered, with only the case it is never registered.
const std::vector<GUIScreenType>& GameScreenTypes() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const std::vector<GUIScreenType> types{GUIScreenType::Gameplay,     GUIScreenType::GameoverWin,
                                                  GUIScreenType::GameoverLose, GUIScreenType::Tutorial,
                                                  GUIScreenType::Settings,     GUIScreenType::Home,
                                                  GUIScreenType::Pause};
    return types;
}

// Calls the template's function anew each time; nothing is cached here.
Engine::Template<GUIScreen> ScreenTemplateFor(GUIScreenType type) {
    switch (type) {
        case GUIScreenType::Gameplay:
            return GameplayScreenPrb();
        case GUIScreenType::GameoverWin:
            return GameoverWinScreenPrb();
        case GUIScreenType::GameoverLose:
            return GameoverLoseScreenPrb();
        case GUIScreenType::Tutorial:
            return TutorialScreenPrb();
        case GUIScreenType::Settings:
            return SettingsPopupPrb();
        case GUIScreenType::Home:
            return HomeScreenPrb();
        case GUIScreenType::Pause:
            return PausePopupPrb();
        default:
            return {};
    }
}

// Goes through the list in order, handing over one template per kind.
void RegisterGameScreens(VornExtensions::AutoGUI::Settings::GUIAPIConfigurator& configurator) {
    for (GUIScreenType type : GameScreenTypes()) configurator.AddGUIScreen(type, ScreenTemplateFor(type));
}

}  // namespace Stackfold
