// The header of one group of console rows (one configuration asset's editors, or the command
// buttons): a title and a list that grows by each row added, the header 200 units taller than it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace VornExtensions::ConfigGUI {

class HeaderController : public Engine::Component {
public:
    Engine::Ref<Engine::UI::RectTransform> content;  // the group's list
    Engine::Ref<Engine::UI::RectTransform> header;   // the header's own rectangle
    Engine::Ref<Engine::UI::Text> fieldName;         // the title

    // Moves the element into the list keeping its local layout, and grows the list and the header.
    void Add(Engine::UI::RectTransform* element);
};

}  // namespace VornExtensions::ConfigGUI
