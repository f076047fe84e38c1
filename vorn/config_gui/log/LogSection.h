// One row of the console's log panel: the type as a coloured title, the local time, the message
// and, for exceptions, the stack trace.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/RenderFrame.h"
#include "engine/ui/Text.h"
#include "vorn/config_gui/log/Log.h"

namespace VornExtensions::ConfigGUI {

class LogSection : public Engine::Component {
public:
    Engine::Rgba warrning{0.93f, 0.62f, 0.08f, 1};
    Engine::Rgba exception{0.86f, 0.18f, 0.30f, 1};
    Engine::Rgba simpleLog{0.20f, 0.17f, 0.36f, 1};
    Engine::Ref<Engine::UI::Text> title;
    Engine::Ref<Engine::UI::Text> date;
    Engine::Ref<Engine::UI::Text> logText;
    Engine::Ref<Engine::UI::Text> stackTrace;

    void SetLog(const Log& log);
};

}  // namespace VornExtensions::ConfigGUI
