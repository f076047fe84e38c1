// Input module binding.
#include "vorn/auto_gui/modules/InputReciveModule.h"

#include <string>

#include "vorn/auto_gui/utilities/InputFieldObservable.h"

namespace VornExtensions::AutoGUI::Modules {

// Forwards the field's text to the string command. The handler keeps only a reference to the
// command, so the command must outlive the subscription in the returned composite.
CompositeDisposablePtr InputReciveModule::ActionConnectParameter(Engine::ReactiveCommandBase& command) {
    auto& typed = GetCommand<std::string>(command);
    auto composite = NewComposite();
    // Without a field the caller still gets a valid, empty composite.
    if (!inputField) return composite;
    composite->Add(OnValueChangedAsObservable(inputField.Get())->Subscribe([&typed](const std::string& text) {
        typed.Execute(text);
    }));
    return composite;
}

}  // namespace VornExtensions::AutoGUI::Modules
