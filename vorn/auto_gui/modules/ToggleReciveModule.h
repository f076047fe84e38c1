// A toggle that feeds its state to an action with a bool parameter: once when bound, then on
// every change.
#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Toggle.h"
#include "vorn/auto_gui/modules/GUIModule.h"

namespace VornExtensions::AutoGUI::Modules {

class ToggleReciveModule : public GUIModule {
public:
    Engine::Ref<Engine::UI::Toggle> toggle;

    CompositeDisposablePtr ActionConnectParameter(Engine::ReactiveCommandBase& command) override;
};

}  // namespace VornExtensions::AutoGUI::Modules
