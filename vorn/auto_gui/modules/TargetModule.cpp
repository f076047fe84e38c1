// Target module binding.
#include "vorn/auto_gui/modules/TargetModule.h"

#include <string>

#include "engine/render/Sprite.h"

namespace VornExtensions::AutoGUI::Modules {

// Shows a goal's picture, set once at binding, and its progress, updated by each value. Show
// switches between the counter and the completed icon.
CompositeDisposablePtr TargetModule::Connect(const IDataPack& pack) {
    auto composite = NewComposite();
    Engine::Sprite picture = pack.GetData<Engine::Sprite>();
    if (image) image->sprite = picture;
    auto text = pack.GetSelector<std::string>();
    auto missing = pack.GetSelector<int>();
    composite->Add(
        pack.Values().Subscribe([self = Engine::Ref<TargetModule>(this), text, missing](const PackValue& x) {
            if (self) self->Show(missing(x), text(x));
        }));
    return composite;
}

void TargetModule::Show(int missing, const std::string& text) {
    if (missing <= 0) {
        if (completedIcon) completedIcon->SetActive(true);
        // Only the label is disabled; its old text stays until a positive count replaces it.
        if (countTMP) countTMP->SetEnabled(false);
        return;
    }
    if (countTMP) {
        countTMP->SetEnabled(true);
        countTMP->text = text;
    }
    // Undoes the completed state, so a goal can go back to counting.
    if (completedIcon) completedIcon->SetActive(false);
}

}  // namespace VornExtensions::AutoGUI::Modules
