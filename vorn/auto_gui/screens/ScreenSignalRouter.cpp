// The two subscriptions between the screen messages and the registry.
#include "vorn/auto_gui/screens/ScreenSignalRouter.h"

#include "engine/signals/SignalBus.h"
#include "vorn/auto_gui/ApiUI.h"
#include "vorn/auto_gui/GUISignals.h"
#include "vorn/auto_gui/screens/GUIScreen.h"

namespace VornExtensions::AutoGUI {

ScreenSignalRouter::ScreenSignalRouter(Engine::SignalBus& signalBus, ApiUI& apiUI) {
    // The opened message is delivered a frame later: the screen may be gone by then.
    opened = signalBus.Subscribe<GUISignals::ScreenOpened>([&apiUI](const GUISignals::ScreenOpened& message) {
        if (message.GUIScreen) apiUI.ConnectPanel(*message.GUIScreen);
    });
    closed = signalBus.Subscribe<GUISignals::ScreenClosed>([&apiUI](const GUISignals::ScreenClosed& message) {
        if (message.GUIScreen) apiUI.DisconnectPanel(*message.GUIScreen);
    });
}

}  // namespace VornExtensions::AutoGUI
