// Slider module binding.
#include "vorn/auto_gui/modules/SliderReciveModule.h"

#include <memory>

#include "engine/reactive/Disposable.h"

namespace VornExtensions::AutoGUI::Modules {

// Passes the slider's value to the float command until the composite is disposed. The command is
// held by reference and must outlive the subscription.
CompositeDisposablePtr SliderReciveModule::ActionConnectParameter(Engine::ReactiveCommandBase& command) {
    auto& typed = GetCommand<float>(command);
    auto composite = NewComposite();
    if (!slider) return composite;
    // Shared so that the disposal callback keeps the handle until it unsubscribes.
    auto changed = std::make_shared<Engine::EventSubscription>(
        slider->onValueChanged.Subscribe([&typed](float value) { typed.Execute(value); }));
    composite->Add(Engine::Disposable::Create([changed] { changed->Unsubscribe(); }));
    typed.Execute(slider->value());
    return composite;
}

}  // namespace VornExtensions::AutoGUI::Modules
