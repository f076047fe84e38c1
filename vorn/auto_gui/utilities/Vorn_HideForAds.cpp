// Injection of the ads marker.
#include "vorn/auto_gui/utilities/Vorn_HideForAds.h"

#include "engine/di/Container.h"
#include "vorn/auto_gui/screens/GUIAPIConfigurator.h"

void Vorn_HideForAds::InjectDependencies(Engine::Container& container) {
    container.Inject(*this);
}
