// Module look-up of a panel.
#include "vorn/auto_gui/panels/GUIPanel.h"

namespace VornExtensions::AutoGUI::Panels {

GUIModule* GUIPanel::GetModule(VornExtensions::AutoGUI::Modules::Identity::ID id) const {
    for (const auto& module : modules)
        if (module && module->ID() == id) return module.Get();
    return nullptr;
}

}  // namespace VornExtensions::AutoGUI::Panels
