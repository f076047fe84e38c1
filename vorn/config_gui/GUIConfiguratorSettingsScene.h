// The console scene "GUIConfiguratorSettingsScene": the list of editors under their headers, the
// command rows, the two warning panels and the log panel, wired to a GUIConfig. The game registers
// it once next to its own scenes: RegisterGUIConfiguratorSettingsScene(world).
#pragma once

#include "engine/core/World.h"
#include "vorn/config_gui/GUIConfig.h"
#include "vorn/config_gui/GUIConfigSetup.h"

namespace VornExtensions::ConfigGUI {

void RegisterGUIConfiguratorSettingsScene(Engine::World& world, GUIConfigSetup setup = {});
// Builds the scene's objects into the active scene; the console starts when construction ends.
GUIConfig* BuildGUIConfiguratorSettingsScene(const GUIConfigSetup& setup);

// The scene's templates.
Engine::Template<HeaderController> HeaderPrefab();
Engine::Template<MethodType> MethodTypePrefab();
Engine::Template<LogSection> LogSectionPrefab();

}  // namespace VornExtensions::ConfigGUI
