// An input field that feeds its text to an action with a string parameter: once when bound, then
// on every change.
#pragma once

#include "engine/core/Object.h"
#include "engine/ui/InputField.h"
#include "vorn/auto_gui/modules/GUIModule.h"

namespace VornExtensions::AutoGUI::Modules {

class InputReciveModule : public GUIModule {
public:
    Engine::Ref<Engine::UI::InputField> inputField;

    CompositeDisposablePtr ActionConnectParameter(Engine::ReactiveCommandBase& command) override;
};

}  // namespace VornExtensions::AutoGUI::Modules
