// Opens screens by kind from their templates, keeps the open ones in opening order, and closes
// them. Opening fires ScreenOpened and closing ScreenClosed, which bind and unbind the screens'
// modules in the registry. The game asks with GetGUIScreen(kind, true, true).
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "vorn/auto_gui/screens/GUIScreen.h"
#include "vorn/auto_gui/screens/GUIScreenType.h"

namespace Engine {
class SignalBus;
}

namespace VornExtensions::AutoGUI {

namespace Settings {
class GUIAPIConfigurator;
}

class ScreenController final {
public:
    void DependencyInjection(GUIScreen::Factory* GUIScreenFactory,
                             Settings::GUIAPIConfigurator* guiAPIConfigurator, Engine::SignalBus* signalBus);

    // The open screen of the kind (its modules bind again), else a new one from the kind's
    // template; nullptr, with an error in the log, when no template serves the kind.
    GUIScreen* GetGUIScreen(GUIScreenType guiScreenType, bool autoSetup = true, bool autoOpen = true);
    // Closes and forgets the first open screen of the kind; nothing when none is open.
    void RemoveGUIScreen(GUIScreenType guiScreenType);
    // Closes and forgets every open screen whose kind is not excluded.
    void RemoveAllGUIScreens(const std::vector<GUIScreenType>& excluding = {});

    // The open screens in opening order. Screens destroyed without the controller (a ClosePopup of
    // their own, a scene change) are dropped from the list first.
    const std::vector<Engine::Ref<GUIScreen>>& OpenedScreens();

private:
    void DropDestroyedScreens();

    std::vector<Engine::Ref<GUIScreen>> allOpenedUIScreens;
    GUIScreen::Factory* GUIScreenFactory = nullptr;
    Settings::GUIAPIConfigurator* guiAPIConfigurator = nullptr;
    Engine::SignalBus* signalBus = nullptr;
};

}  // namespace VornExtensions::AutoGUI
