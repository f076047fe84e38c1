// The game's screens for the UI library: which template serves which screen kind.
// The scene composition calls RegisterGameScreens on its GUIAPIConfigurator before it
// installs GUIInstaller with it, so the first GetGUIScreen already finds them.
#pragma once

#include <vector>

#include "engine/core/World.h"
#include "vorn/auto_gui/screens/GUIAPIConfigurator.h"
#include "vorn/auto_gui/screens/GUIScreen.h"

namespace Stackfold {

// Gameplay, GameoverWin, GameoverLose and Tutorial.
void RegisterGameScreens(VornExtensions::AutoGUI::Settings::GUIAPIConfigurator& configurator);

// The template the game uses for a kind; an empty template for a kind the game has none of.
Engine::Template<GUIScreen> ScreenTemplateFor(GUIScreenType type);

// The kinds the game has templates for, in registration order.
const std::vector<GUIScreenType>& GameScreenTypes();

}  // namespace Stackfold
