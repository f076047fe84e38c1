// A button that executes the connection's action; interactable while the action can execute.
#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "vorn/auto_gui/modules/AutoAwakeModule.h"

namespace VornExtensions::AutoGUI::Modules {

class ButtonModule : public AutoAwakeModule {
public:
    Engine::Ref<Engine::UI::Button> button;

    CompositeDisposablePtr ActionConnect(Engine::ReactiveCommand<>& command) override;
};

}  // namespace VornExtensions::AutoGUI::Modules
