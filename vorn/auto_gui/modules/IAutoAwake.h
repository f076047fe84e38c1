// Implemented by modules that show themselves while bound and hide while unbound. The registry
// calls it only for modules whose connection setting has AutoAwake on.
#pragma once

namespace VornExtensions::AutoGUI::Modules {

class IAutoAwake {
public:
    virtual ~IAutoAwake() = default;
    virtual void OnConnected() = 0;
    virtual void OnDisconnected() = 0;
};

}  // namespace VornExtensions::AutoGUI::Modules
