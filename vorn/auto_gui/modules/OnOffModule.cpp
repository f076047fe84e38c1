// On/off module binding.
#include "vorn/auto_gui/modules/OnOffModule.h"

namespace VornExtensions::AutoGUI::Modules {

// Turns each value into a bool and hands it to Apply, which switches the listed objects or,
// failing a list, the module's own object.
CompositeDisposablePtr OnOffModule::Connect(const IDataPack& pack) {
    auto composite = NewComposite();
    auto selector = pack.GetSelector<bool>();
    composite->Add(
        pack.Values().Subscribe([self = Engine::Ref<OnOffModule>(this), selector](const PackValue& x) {
            if (self) self->Apply(selector(x));
        }));
    return composite;
}

void OnOffModule::Apply(bool active) {
    // A list holding only empty refs does not count as empty, so the module's own object stays as
    // it is.
    if (objectsToControll.empty()) {
        gameObject()->SetActive(active);
        return;
    }
    for (const auto& object : objectsToControll)
        if (object) object->SetActive(active);
}

}  // namespace VornExtensions::AutoGUI::Modules
