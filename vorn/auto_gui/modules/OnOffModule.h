// Switches scene objects on and off with the connection's bool selector: the listed objects, or
// the module's own object when the list is empty (so it can hide itself).
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "vorn/auto_gui/modules/GUIModule.h"

namespace VornExtensions::AutoGUI::Modules {

class OnOffModule : public GUIModule {
public:
    std::vector<Engine::Ref<Engine::GameObject>> objectsToControll;

    CompositeDisposablePtr Connect(const IDataPack& pack) override;

private:
    void Apply(bool active);
};

}  // namespace VornExtensions::AutoGUI::Modules
