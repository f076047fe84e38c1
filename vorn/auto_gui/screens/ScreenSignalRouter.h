// Delivers the screen messages to the registry: ScreenOpened binds the screen's modules,
// ScreenClosed unbinds them. The UI installer creates one with the registry.
#pragma once

#include "engine/signals/Subscription.h"

namespace Engine {
class SignalBus;
}

namespace VornExtensions::AutoGUI {

class ApiUI;

class ScreenSignalRouter final {
public:
    ScreenSignalRouter(Engine::SignalBus& signalBus, ApiUI& apiUI);

private:
    Engine::Subscription opened;
    Engine::Subscription closed;
};

}  // namespace VornExtensions::AutoGUI
