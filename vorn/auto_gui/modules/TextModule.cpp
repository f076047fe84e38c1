// Text module binding.
#include "vorn/auto_gui/modules/TextModule.h"

#include <string>

#include "engine/core/Transform.h"
#include "vorn/auto_gui/utilities/TextBinding.h"

namespace VornExtensions::AutoGUI::Modules {

// Shows the selected text on the label and reports the label's position as the module's own,
// falling back to the base position when there is no label.
glm::vec3 TextModule::Position() const {
    return TMP ? TMP->transform()->position() : GUIModule::Position();
}

CompositeDisposablePtr TextModule::Connect(const IDataPack& pack) {
    auto composite = NewComposite();
    composite->Add(SubscribeToText(pack.Values(), TMP.Get(), pack.GetSelector<std::string>()));
    return composite;
}

}  // namespace VornExtensions::AutoGUI::Modules
