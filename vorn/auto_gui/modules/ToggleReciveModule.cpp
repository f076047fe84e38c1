// Toggle module binding.
#include "vorn/auto_gui/modules/ToggleReciveModule.h"

#include <memory>

#include "engine/reactive/Disposable.h"

namespace VornExtensions::AutoGUI::Modules {

// Passes the toggle's state to the bool command until the composite is disposed. The command is
// held by reference and must outlive the subscription.
CompositeDisposablePtr ToggleReciveModule::ActionConnectParameter(Engine::ReactiveCommandBase& command) {
    auto& typed = GetCommand<bool>(command);
    auto composite = NewComposite();
    if (!toggle) return composite;
    // Shared so that the disposal callback keeps the handle until it unsubscribes.
    auto changed = std::make_shared<Engine::EventSubscription>(
        toggle->onValueChanged.Subscribe([&typed](bool isOn) { typed.Execute(isOn); }));
    composite->Add(Engine::Disposable::Create([changed] { changed->Unsubscribe(); }));
    typed.Execute(toggle->isOn());
    return composite;
}

}  // namespace VornExtensions::AutoGUI::Modules
