// A text label showing the value through the connection's string selector. Effects that fly to a
// text module land on its label.
#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "vorn/auto_gui/modules/AutoAwakeModule.h"

namespace VornExtensions::AutoGUI::Modules {

class TextModule : public AutoAwakeModule {
public:
    Engine::Ref<Engine::UI::Text> TMP;

    glm::vec3 Position() const override;
    CompositeDisposablePtr Connect(const IDataPack& pack) override;
};

}  // namespace VornExtensions::AutoGUI::Modules
