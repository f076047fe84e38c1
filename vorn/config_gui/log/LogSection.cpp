// Filling a log row, opening and closing it, and its heights.
#include "vorn/config_gui/log/LogSection.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace VornExtensions::ConfigGUI {

using namespace Engine::UI;

// LogPanel::Bind calls this each time a pooled row gets another entry, so everything that depends
// on the entry is set again here.
void LogSection::SetLog(const Log& log) {
    if (title) {
        title->text = Engine::LogTypeName(log.LogType);
        title->color = log.LogType == Engine::LogType::Exception ? exception
                       : log.LogType == Engine::LogType::Warning ? warrning
                                                                 : simpleLog;
    }
    if (date) date->text = log.Date.ToLocalText();
    if (logText) logText->text = log.LogString;
    showsException = log.LogType == Engine::LogType::Exception;
    if (stackTrace) {
        // Taken once, before the first overwrite; a later bind would save an earlier entry's trace
        // instead.
        if (!templateTrace) templateTrace = stackTrace->text;
        // A reused row may have shown an exception before: other entries get the template's text.
        stackTrace->text = showsException ? log.StackTrace : *templateTrace;
    }
    // Runs last because it reads showsException; the row keeps its open or closed state but
    // applies it to the new entry.
    SetOpen(opened);
}

float LogSection::MessageHeightClosed() const {
    if (!logText) return 0;
    // Line spacing counts between lines only, so the last line adds its bare height: 3 lines of 20
    // at spacing 1.5 give 20 * 1.5 * 2 + 20 = 80.
    return std::ceil(Engine::LineHeight(logText->fontSize, logText->DrawsBold()) * logText->lineSpacing *
                         static_cast<float>(closedMessageLines - 1) +
                     Engine::LineHeight(logText->fontSize, logText->DrawsBold()));
}

void LogSection::SetOpen(bool open) {
    opened = open;
    if (logText) {
        auto* size = logText->GetComponent<LayoutElement>();
        if (!size) size = logText->gameObject()->AddComponent<LayoutElement>();
        size->SetPreferredHeight(open ? -1 : MessageHeightClosed());
        logText->verticalOverflow = open ? VerticalWrapMode::Overflow : VerticalWrapMode::Truncate;
    }
    // OpenHeight counts the trace under the same condition; the two must agree or the row's height
    // will not match what it shows.
    if (stackTrace) stackTrace->gameObject()->SetActive(open && showsException);
    gameObject()->world().MarkChanged();
}

namespace {

// Padding and gaps of the row's column around the heights of the labels it shows.
float ColumnHeight(const Engine::GameObject* row, std::initializer_list<float> labels) {
    const auto* column = row->GetComponent<VerticalLayoutGroup>();
    float height = column ? column->padding.vertical() : 0;
    for (float label : labels) height += label;
    // A missing label counts as height 0 but still adds its gap: three labels at spacing 4 add 8.
    if (column && labels.size() > 1) height += column->spacing * static_cast<float>(labels.size() - 1);
    return height;
}

// The unlimited width keeps the text from wrapping.
float OneLine(const Text* label) {
    return label ? label->PreferredHeightFor(std::numeric_limits<float>::max()) : 0;
}

}  // namespace

// Must not depend on the message's length: LogPanel::Fill measures one unfilled row and uses the
// result for every closed row.
float LogSection::ClosedHeight() const {
    return ColumnHeight(gameObject(), {OneLine(title.Get()), OneLine(date.Get()), MessageHeightClosed()});
}

// Measures the entry last given to SetLog, with labels wrapped inside the padding: a row 400 wide
// with 20 of horizontal padding wraps at 380.
float LogSection::OpenHeight(float rowWidth) const {
    const auto* column = GetComponent<VerticalLayoutGroup>();
    const float width = rowWidth - (column ? column->padding.horizontal() : 0);
    auto wrapped = [&](const Engine::Ref<Text>& label) {
        return label ? label->PreferredHeightFor(width) : 0;
    };
    if (showsException && stackTrace)
        return ColumnHeight(gameObject(),
                            {wrapped(title), wrapped(date), wrapped(logText), wrapped(stackTrace)});
    return ColumnHeight(gameObject(), {wrapped(title), wrapped(date), wrapped(logText)});
}

// Bind replaces onTap along with the entry, so a tap toggles the entry now shown.
void LogSection::OnPointerClick(PointerEventData&) {
    if (onTap) onTap();
}

}  // namespace VornExtensions::ConfigGUI
