// The command-to-button link.
#include "vorn/auto_gui/utilities/CommandBinding.h"

#include <memory>

#include "engine/core/Object.h"
#include "engine/reactive/CompositeDisposable.h"
#include "engine/reactive/Disposable.h"

namespace VornExtensions {

Engine::DisposablePtr BindToButton(Engine::ReactiveCommand<>& command, Engine::UI::Button* button) {
    auto binding = std::make_shared<Engine::CompositeDisposable>();
    if (!button) return binding;
    Engine::Ref<Engine::UI::Button> target(button);
    binding->Add(command.CanExecute.Subscribe([target](bool canExecute) {
        if (target) target->SetInteractable(canExecute);
    }));
    // The binding lives in the connection that owns the command, so the command outlives the click.
    auto click = std::make_shared<Engine::EventSubscription>(
        button->onClick.Subscribe([&command] { command.Execute(); }));
    binding->Add(Engine::Disposable::Create([click] { click->Unsubscribe(); }));
    return binding;
}

}  // namespace VornExtensions
