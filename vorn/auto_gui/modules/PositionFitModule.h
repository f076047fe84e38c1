// Moves the module to a position from the connection's 3-vector selector: as it is, or projected
// from the world through the main camera when the extra data's bool selector says the position
// is in world space.
#pragma once

#include "engine/render/scene/Camera.h"
#include "vorn/auto_gui/extensions/IInjectable.h"
#include "vorn/auto_gui/modules/GUIModule.h"

namespace VornExtensions::AutoGUI::Modules {

class PositionFitModule : public GUIModule, public Extensions::IInjectable {
public:
    void DependencyInjection(Engine::Camera* camera) { mainCamera = camera; }
    void InjectDependencies(Engine::Container& container) override;

    CompositeDisposablePtr Connect(const IDataPack& pack) override;

    Engine::Ref<Engine::Camera> mainCamera;
};

}  // namespace VornExtensions::AutoGUI::Modules
