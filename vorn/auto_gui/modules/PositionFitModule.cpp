// Position fit module binding.
#include "vorn/auto_gui/modules/PositionFitModule.h"

#include <glm/vec3.hpp>

#include "engine/core/Transform.h"
#include "engine/di/Container.h"

namespace VornExtensions::AutoGUI::Modules {

// Places the module at the position selected from each value. Injection supplies the camera, and
// Connect settles from the pack's bool whether positions are projected to the screen.
void PositionFitModule::InjectDependencies(Engine::Container& container) {
    container.Inject(*this);
}

CompositeDisposablePtr PositionFitModule::Connect(const IDataPack& pack) {
    auto composite = NewComposite();
    auto selector = pack.GetSelector<glm::vec3>();
    // Read once per connection, so a changed flag takes effect only at the next Connect.
    const bool originIsWorldSpace = pack.GetData<bool>();
    composite->Add(pack.Values().Subscribe(
        [self = Engine::Ref<PositionFitModule>(this), selector, originIsWorldSpace](const PackValue& x) {
            if (!self) return;
            glm::vec3 position = selector(x);
            // Without a camera, a world position is applied unprojected.
            if (originIsWorldSpace && self->mainCamera)
                position = self->mainCamera->WorldToScreenPoint(position);
            self->transform()->SetPosition(position);
        }));
    return composite;
}

}  // namespace VornExtensions::AutoGUI::Modules
