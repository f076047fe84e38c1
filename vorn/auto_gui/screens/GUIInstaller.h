// Binds the UI library into a scene's container: the registry, the screen controller, the named
// parents, the effects' canvas and the factories, the UI messages, and the routing of screen
// opened / closed to the registry. The game scene's composition root installs it.
#pragma once

#include "engine/di/Installer.h"

namespace VornExtensions::AutoGUI {

namespace Extensions {
class ParentController;
}
namespace Settings {
class GUIAPIConfigurator;
}

namespace Installers {

// The game passes its settings asset, which lists the screen templates:
//   GUIInstaller gui(&guiSettings);  container.Install(gui);  ...  container.Initialize();
class GUIInstaller final : public Engine::Installer {
public:
    // Without a settings asset the container gets an empty one of its own.
    explicit GUIInstaller(Settings::GUIAPIConfigurator* guiApiConfigurator = nullptr);

    void InstallBindings(Engine::Container& container) override;

    Extensions::ParentController* ParentController() const { return parentController; }

private:
    Settings::GUIAPIConfigurator* guiApiConfigurator;
    Extensions::ParentController* parentController = nullptr;
};

}  // namespace Installers
}  // namespace VornExtensions::AutoGUI
