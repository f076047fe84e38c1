// A settings switch: shows the stored setting (the value's bool selector) and, when the player
// flips it, feeds the new state to the connection's bool action. Unlike ToggleReciveModule it never
// executes at binding, so opening the settings cannot overwrite what was saved.
#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Toggle.h"
#include "vorn/auto_gui/modules/AutoAwakeModule.h"

namespace Stackfold {

class SettingToggleModule : public VornExtensions::AutoGUI::Modules::AutoAwakeModule {
public:
    Engine::Ref<Engine::UI::Toggle> toggle;

    VornExtensions::AutoGUI::Modules::CompositeDisposablePtr ActionConnectParameter(
        Engine::ReactiveCommandBase& command) override;
    VornExtensions::AutoGUI::Modules::CompositeDisposablePtr Connect(
        const VornExtensions::AutoGUI::Modules::IDataPack& pack) override;
};

}  // namespace Stackfold
