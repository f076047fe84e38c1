// A console command button: its button and label. The console makes one per marked operation.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace VornExtensions::ConfigGUI {

class MethodType : public Engine::Component {
public:
    Engine::Ref<Engine::UI::Button> button;
    Engine::Ref<Engine::UI::Text> buttonText;
};

}  // namespace VornExtensions::ConfigGUI
