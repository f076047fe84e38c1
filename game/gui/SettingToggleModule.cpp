// Settings switch binding.
#include "game/gui/SettingToggleModule.h"

#include <memory>

#include "engine/reactive/Disposable.h"

namespace Stackfold {

using VornExtensions::AutoGUI::Modules::CompositeDisposablePtr;
using VornExtensions::AutoGUI::Modules::IDataPack;
using VornExtensions::AutoGUI::Modules::PackValue;

// Ties one toggle to a connection in both directions: Connect pushes incoming pack values into the
// toggle, and ActionConnectParameter turns the toggle's change events into executions of the bool
// command. Incoming values are set without notification, so showing a value does not run the
// command and the two directions cannot feed each other. Each method returns a composite that owns
// its subscription, and without a toggle the action's composite is simply empty.
CompositeDisposablePtr SettingToggleModule::ActionConnectParameter(Engine::ReactiveCommandBase& command) {
    auto& typed = GetCommand<bool>(command);
    auto composite = NewComposite();
    if (!toggle) return composite;
    // The subscription is shared with the disposable's lambda, so it outlives this call and ends
    // when the composite is disposed. The command is captured by reference and must outlive it.
    auto changed = std::make_shared<Engine::EventSubscription>(
        toggle->onValueChanged.Subscribe([&typed](bool isOn) { typed.Execute(isOn); }));
    composite->Add(Engine::Disposable::Create([changed] { changed->Unsubscribe(); }));
    return composite;
}

CompositeDisposablePtr SettingToggleModule::Connect(const IDataPack& pack) {
    auto composite = NewComposite();
    auto selector = pack.GetSelector<bool>();
    composite->Add(pack.Values().Subscribe(
        [self = Engine::Ref<SettingToggleModule>(this), selector](const PackValue& x) {
            if (self && self->toggle) self->toggle->SetIsOnWithoutNotify(selector(x));
        }));
    return composite;
}

}  // namespace Stackfold
