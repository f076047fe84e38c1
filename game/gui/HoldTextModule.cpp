// Long-press text binding.
#include "game/gui/HoldTextModule.h"

#include "engine/core/Time.h"
#include "engine/reactive/Disposable.h"

namespace Stackfold {

using VornExtensions::AutoGUI::Modules::CompositeDisposablePtr;

CompositeDisposablePtr HoldTextModule::ActionConnect(Engine::ReactiveCommand<>& bound) {
    command = &bound;
    auto composite = NewComposite();
    composite->Add(Engine::Disposable::Create([self = Engine::Ref<HoldTextModule>(this), &bound] {
        if (self && self->command == &bound) self->command = nullptr;
    }));
    return composite;
}

void HoldTextModule::OnPointerDown(Engine::UI::PointerEventData&) {
    pressed = true;
    held = 0;
}

void HoldTextModule::OnPointerUp(Engine::UI::PointerEventData&) {
    pressed = false;
}

void HoldTextModule::OnPointerExit(Engine::UI::PointerEventData&) {
    pressed = false;
}

void HoldTextModule::OnDisable() {
    pressed = false;
}

void HoldTextModule::Update() {
    if (!pressed) return;
    held += Engine::Time::unscaledDeltaTime;
    if (held < HoldSeconds) return;
    pressed = false;  // one action per press
    if (command) command->Execute();
}

}  // namespace Stackfold
