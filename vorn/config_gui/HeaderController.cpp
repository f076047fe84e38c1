// Growing a header by its rows. The header's LayoutElement carries its height into the column
// of headers, which lays them out one below the other.
#include "vorn/config_gui/HeaderController.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"

namespace VornExtensions::ConfigGUI {

using namespace Engine::UI;

void HeaderController::Add(RectTransform* element) {
    if (!element || !content || !header) return;
    element->SetParent(content.Get(), false);
    const float contentHeight = content->rect().height + element->rect().height;
    content->SetSizeWithCurrentAnchors(Axis::Vertical, contentHeight);
    header->SetSizeWithCurrentAnchors(Axis::Vertical, contentHeight + 200);
    if (auto* layout = header->gameObject()->GetComponent<LayoutElement>())
        layout->SetPreferredHeight(contentHeight + 200);
}

}  // namespace VornExtensions::ConfigGUI
