// Binding connections to the modules of open screens, and removing connections.
#include "vorn/auto_gui/ApiUI.h"

#include <algorithm>

#include "vorn/auto_gui/attraction/GUIAttractionPlayer.h"
#include "vorn/auto_gui/screens/ScreenController.h"

namespace VornExtensions::AutoGUI {

ApiUI::ApiUI(ScreenController* screenController,
             Attraction::GUIAttractionPlayerFactory* attracorPlayerFactory)
    : screenController(screenController), attracorPlayerFactory(attracorPlayerFactory) {}

ApiUI::~ApiUI() = default;

void ApiUI::Reconnect(APIConnectionBase& connection) {
    if (!screenController) return;
    // Each Connect replaces the pending one, so the module of the screen latest in the list wins.
    for (const auto& screen : screenController->OpenedScreens())
        if (Modules::GUIModule* module = screen->GetModule(connection.ID())) connection.Connect(module);
}

void ApiUI::Disconnect(ID id) {
    APIConnectionBase* found = GetConnectionBase(id);
    if (!found) return;
    auto it = std::find_if(connections.begin(), connections.end(),
                           [found](const auto& connection) { return connection.get() == found; });
    std::shared_ptr<APIConnectionBase> removed = *it;
    connections.erase(it);
    removed->Dispose();
}

std::shared_ptr<Attraction::GUIAttractionPlayer> ApiUI::DeclareAttraction(
    const Engine::Template<Attraction::GUIAttraction>& prefab) {
    if (!attracorPlayerFactory) throw std::logic_error("GUIAttractor runner is null!");
    return attracorPlayerFactory->Create(prefab);
}

void ApiUI::ConnectPanel(const Panels::GUIPanel& screen) {
    // A snapshot: a module's hooks may connect or disconnect while the list is walked.
    const auto snapshot = connections;
    for (const auto& connection : snapshot)
        if (Modules::GUIModule* module = screen.GetModule(connection->ID())) connection->Connect(module);
}

void ApiUI::DisconnectPanel(const Panels::GUIPanel& screen) {
    const auto snapshot = connections;
    for (const auto& connection : snapshot)
        if (screen.GetModule(connection->ID())) connection->Dispose();
}

}  // namespace VornExtensions::AutoGUI
