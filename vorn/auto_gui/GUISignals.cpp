// Text forms of the UI messages and their declaration on the event bus.
#include "vorn/auto_gui/GUISignals.h"

#include "engine/core/GameObject.h"
#include "engine/signals/SignalBus.h"
#include "vorn/auto_gui/screens/GUIScreen.h"

namespace VornExtensions::AutoGUI::GUISignals {

namespace {

// Gives the UI messages their text form and declares them on the bus; a screen Ref that tests
// false is written as null instead of being dereferenced.
std::string ScreenText(const Engine::Ref<::GUIScreen>& screen) {
    return screen ? screen->gameObject()->name() : "null";
}

}  // namespace

std::string ScreenOpened::ToString() const {
    return "ScreenOpened { GUIScreen = " + ScreenText(GUIScreen) + " }";
}

std::string ScreenClosed::ToString() const {
    return "ScreenClosed { GUIScreen = " + ScreenText(GUIScreen) + " }";
}

std::string GUILockInput::ToString() const {
    // The std::string start is needed, since a literal cannot be added to the pointer the
    // conditional yields.
    return std::string("GUILockInput { Locked = ") + (Locked ? "True" : "False") + " }";
}

void DeclareAll(Engine::SignalBus& bus) {
    // Without RunAsync, unlike ScreenOpened, so modules are unbound before the fire call returns.
    bus.DeclareSignal<ScreenClosed>().OptionalSubscriber();
    bus.DeclareSignal<ScreenOpened>().RunAsync().OptionalSubscriber();
    bus.DeclareSignalWithInterfaces<GUILockInput>().OptionalSubscriber();
}

}  // namespace VornExtensions::AutoGUI::GUISignals
