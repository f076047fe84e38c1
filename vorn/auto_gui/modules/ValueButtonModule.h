// A button with a label: the click executes the action, the label shows the value as text (the
// connection's string selector).
#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "vorn/auto_gui/modules/AutoAwakeModule.h"

namespace VornExtensions::AutoGUI::Modules {

class ValueButtonModule : public AutoAwakeModule {
public:
    Engine::Ref<Engine::UI::Text> valueTMP;
    Engine::Ref<Engine::UI::Button> button;

    CompositeDisposablePtr ActionConnect(Engine::ReactiveCommand<>& command) override;
    CompositeDisposablePtr Connect(const IDataPack& pack) override;
};

}  // namespace VornExtensions::AutoGUI::Modules
