// Button module binding.
#include "vorn/auto_gui/modules/ButtonModule.h"

#include "vorn/auto_gui/utilities/CommandBinding.h"

namespace VornExtensions::AutoGUI::Modules {

// The button binding is the composite's only entry, so disposing the composite is all that
// unbinding takes.
CompositeDisposablePtr ButtonModule::ActionConnect(Engine::ReactiveCommand<>& command) {
    auto composite = NewComposite();
    composite->Add(BindToButton(command, button.Get()));
    return composite;
}

}  // namespace VornExtensions::AutoGUI::Modules
