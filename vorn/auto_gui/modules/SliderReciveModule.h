// A slider that feeds its value to an action with a float parameter: once when bound, then on
// every change.
#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Slider.h"
#include "vorn/auto_gui/modules/AutoAwakeModule.h"

namespace VornExtensions::AutoGUI::Modules {

class SliderReciveModule : public AutoAwakeModule {
public:
    Engine::Ref<Engine::UI::Slider> slider;

    CompositeDisposablePtr ActionConnectParameter(Engine::ReactiveCommandBase& command) override;
};

}  // namespace VornExtensions::AutoGUI::Modules
