// Ready-made disposables: one that runs an action once, and one that does nothing.
// Used to hand out a subscription handle for work that is not a plain observer registration.
#pragma once

#include <functional>

#include "engine/reactive/IDisposable.h"

namespace Engine::Disposable {

// Runs onDispose at the first Dispose(), or when the last handle is released without one.
DisposablePtr Create(std::function<void()> onDispose);
// A handle that ends nothing.
DisposablePtr Empty();

}  // namespace Engine::Disposable
