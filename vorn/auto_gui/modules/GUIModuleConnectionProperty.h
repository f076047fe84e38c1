// A module's connection settings, set in its screen template.
#pragma once

namespace VornExtensions::AutoGUI::Modules {

struct GUIModuleConnectionProperty {
    bool Value = false;  // kept for templates that set it; nothing reads it
    // Whether the registry shows and hides the module (IAutoAwake) as it binds and unbinds.
    bool AutoAwake = true;
};

}  // namespace VornExtensions::AutoGUI::Modules
