// Value button module binding.
#include "vorn/auto_gui/modules/ValueButtonModule.h"

#include <string>

#include "vorn/auto_gui/utilities/CommandBinding.h"
#include "vorn/auto_gui/utilities/TextBinding.h"

namespace VornExtensions::AutoGUI::Modules {

// Makes two separate bindings: ActionConnect ties the button to the command, and Connect ties the
// label to the pack's text. Each returns its own composite, so one can end without the other.
CompositeDisposablePtr ValueButtonModule::ActionConnect(Engine::ReactiveCommand<>& command) {
    auto composite = NewComposite();
    composite->Add(BindToButton(command, button.Get()));
    return composite;
}

CompositeDisposablePtr ValueButtonModule::Connect(const IDataPack& pack) {
    auto composite = NewComposite();
    composite->Add(SubscribeToText(pack.Values(), valueTMP.Get(), pack.GetSelector<std::string>()));
    return composite;
}

}  // namespace VornExtensions::AutoGUI::Modules
