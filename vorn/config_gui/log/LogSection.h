// One row of the console's log panel: the type as a coloured title, the local time, the message
// and, for exceptions, the stack trace. The panel reuses a few rows for whatever entries are on
// screen. A closed row shows the first lines of the message at the row height every closed row
// shares; a tap opens it to the whole message and the stack trace, and another tap closes it.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/RenderFrame.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Text.h"
#include "vorn/config_gui/log/Log.h"

namespace VornExtensions::ConfigGUI {

class LogSection : public Engine::Component, public Engine::UI::IPointerClickHandler {
public:
    Engine::Rgba warrning{0.93f, 0.62f, 0.08f, 1};
    Engine::Rgba exception{0.86f, 0.18f, 0.30f, 1};
    Engine::Rgba simpleLog{0.20f, 0.17f, 0.36f, 1};
    Engine::Ref<Engine::UI::Text> title;
    Engine::Ref<Engine::UI::Text> date;
    Engine::Ref<Engine::UI::Text> logText;
    Engine::Ref<Engine::UI::Text> stackTrace;
    int closedMessageLines = 2;  // the lines of the message a closed row shows
    std::function<void()> onTap;

    void SetLog(const Log& log);
    void SetOpen(bool open);
    bool IsOpen() const { return opened; }
    // The row's height closed, and open with the entry it shows, at a row width.
    float ClosedHeight() const;
    float OpenHeight(float rowWidth) const;

    void OnPointerClick(Engine::UI::PointerEventData& data) override;

private:
    float MessageHeightClosed() const;
    // What the template's stack-trace label said, for rows reused by entries without a trace.
    std::optional<std::string> templateTrace;
    bool showsException = false;
    bool opened = false;
};

}  // namespace VornExtensions::ConfigGUI
