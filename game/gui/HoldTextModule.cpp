// Long-press text binding.
#include "game/gui/HoldTextModule.h"

#include "engine/reactive/Disposable.h"

namespace Stackfold {

using VornExtensions::AutoGUI::Modules::CompositeDisposablePtr;

// Runs the bound command once a press has lasted HoldSeconds. A press starts a waiting routine,
// and a release, leaving the text or disabling it stops that routine. The command is borrowed, so
// the returned disposable clears the pointer when the connection ends.
CompositeDisposablePtr HoldTextModule::ActionConnect(Engine::ReactiveCommand<>& bound) {
    command = &bound;
    auto composite = NewComposite();
    composite->Add(Engine::Disposable::Create([self = Engine::Ref<HoldTextModule>(this), &bound] {
        // If another command has been bound since, the newer pointer is kept.
        if (self && self->command == &bound) self->command = nullptr;
    }));
    return composite;
}

void HoldTextModule::OnPointerDown(Engine::UI::PointerEventData&) {
    Release();
    holding = StartRoutine(HoldRoutine());
}

void HoldTextModule::OnPointerUp(Engine::UI::PointerEventData&) {
    Release();
}

void HoldTextModule::OnPointerExit(Engine::UI::PointerEventData&) {
    Release();
}

void HoldTextModule::OnDisable() {
    Release();
}

void HoldTextModule::Release() {
    StopRoutine(holding);
    holding = {};
}

Engine::Routine HoldTextModule::HoldRoutine() {
    co_await Engine::WaitForSecondsRealtime{HoldSeconds};
    // Dropped before Execute, so a command that disables this text does not make Release stop the
    // routine still running it.
    holding = {};
    if (command) command->Execute();  // one action per press
}

}  // namespace Stackfold
