// A panel lists the modules its template placed; the registry binds connections to them by
// identifier. Screens are panels.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "vorn/auto_gui/modules/GUIModule.h"

namespace VornExtensions::AutoGUI::Panels {

using Modules::GUIModule;

class GUIPanel : public Engine::Component {
public:
    // Set in the template, in the order the registry searches them.
    std::vector<Engine::Ref<GUIModule>> modules;

    const std::vector<Engine::Ref<GUIModule>>& Modules() const { return modules; }
    // The first listed module that still exists and carries `id`, or nullptr.
    GUIModule* GetModule(VornExtensions::AutoGUI::Modules::Identity::ID id) const;
    // Appends a module to the list (for template builders); returns it.
    template <class M>
    M* AddModule(M* module) {
        modules.emplace_back(module);
        return module;
    }
};

}  // namespace VornExtensions::AutoGUI::Panels
