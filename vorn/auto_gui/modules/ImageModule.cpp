// Image module binding.
#include "vorn/auto_gui/modules/ImageModule.h"

#include "engine/render/Sprite.h"

namespace VornExtensions::AutoGUI::Modules {

// Runs each value of the pack through the sprite selector and puts the result on the image, for as
// long as the returned composite keeps the subscription.
CompositeDisposablePtr ImageModule::Connect(const IDataPack& pack) {
    auto composite = NewComposite();
    auto selector = pack.GetSelector<Engine::Sprite>();
    composite->Add(pack.Values().Subscribe([target = image, selector](const PackValue& x) {
        if (target) target->sprite = selector(x);
    }));
    return composite;
}

}  // namespace VornExtensions::AutoGUI::Modules
