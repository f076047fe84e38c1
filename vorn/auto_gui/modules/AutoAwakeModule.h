// The base of modules that show their own object while bound and hide it while unbound.
#pragma once

#include "vorn/auto_gui/modules/GUIModule.h"
#include "vorn/auto_gui/modules/IAutoAwake.h"

namespace VornExtensions::AutoGUI::Modules {

class AutoAwakeModule : public GUIModule, public IAutoAwake {
public:
    void OnConnected() override;
    void OnDisconnected() override;
};

}  // namespace VornExtensions::AutoGUI::Modules
