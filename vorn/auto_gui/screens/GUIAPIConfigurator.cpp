// The screen template list of the UI settings.
#include "vorn/auto_gui/screens/GUIAPIConfigurator.h"

#include <utility>

namespace VornExtensions::AutoGUI::Settings {

// Keeps templates in a list searched from the front, so a second entry for a type does not replace
// the first.
void GUIAPIConfigurator::AddGUIScreen(::GUIScreenType type, Engine::Template<GUIScreen> templ) {
    AllGUIScreens.push_back({type, std::move(templ)});
}

// The result points into the vector, so a later AddGUIScreen can invalidate it.
const Engine::Template<GUIScreen>* GUIAPIConfigurator::GetGUIScreen(::GUIScreenType guiScreenType) const {
    for (const auto& entry : AllGUIScreens)
        if (entry.GUIScreenType == guiScreenType) return &entry.Template;
    return nullptr;
}

}  // namespace VornExtensions::AutoGUI::Settings
