// Binds a command to a button: the button is interactable exactly while the command can execute,
// and a click executes it. Button modules bind this way; disposing ends both links.
#pragma once

#include "engine/reactive/IDisposable.h"
#include "engine/reactive/ReactiveCommand.h"
#include "engine/ui/Button.h"

namespace VornExtensions {

[[nodiscard]] Engine::DisposablePtr BindToButton(Engine::ReactiveCommand<>& command,
                                                 Engine::UI::Button* button);

}  // namespace VornExtensions
