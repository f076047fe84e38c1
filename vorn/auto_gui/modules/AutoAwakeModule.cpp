// Showing and hiding a module's own object.
#include "vorn/auto_gui/modules/AutoAwakeModule.h"

#include "engine/core/GameObject.h"

namespace VornExtensions::AutoGUI::Modules {

void AutoAwakeModule::OnConnected() {
    gameObject()->SetActive(true);
}

void AutoAwakeModule::OnDisconnected() {
    gameObject()->SetActive(false);
}

}  // namespace VornExtensions::AutoGUI::Modules
