// The subscription handle of the reactive types: Dispose() ends a registration (twice is harmless).
// Handles are shared; a registration also ends when its last handle is released.
#pragma once

#include <memory>

namespace Engine {

class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

using DisposablePtr = std::shared_ptr<IDisposable>;

}  // namespace Engine
