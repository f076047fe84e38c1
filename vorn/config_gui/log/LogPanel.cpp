// Filling the log panel's list, binding its rows and opening entries.
#include "vorn/config_gui/log/LogPanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "vorn/config_gui/log/SortType.h"

namespace VornExtensions::ConfigGUI {

using namespace Engine::UI;

void LogPanel::Attach(ScrollRect* scroll, Engine::Template<LogSection> row) {
    rowTemplate = std::move(row);
    list = scroll->gameObject()->AddComponent<VirtualList>();
    list->Attach(
        scroll,
        [this](RectTransform* content) {
            LogSection* section = Engine::Instantiate(rowTemplate, content);
            return section->gameObject()->ReplaceTransform<RectTransform>();
        },
        [this](RectTransform* row, int position) { Bind(row, position); });
}

void LogPanel::Fill(const std::vector<Log>* captured, int sortType) {
    // Opened entries are known by their place in the log, which a trimmed log changes.
    if (captured != logs || !captured || captured->size() < filledEntries) opened.clear();
    logs = captured;
    filledEntries = logs ? logs->size() : 0;
    filledSort = sortType;
    order = logs ? OrderLogIndices(*logs, sortType) : std::vector<std::size_t>{};
    if (!list) return;
    if (list->PoolSize() == 0) {
        // The first row tells the height every closed row has.
        LogSection* probe = Engine::Instantiate(rowTemplate);
        list->rowHeight = probe->ClosedHeight();
        Engine::DestroyImmediate(probe->gameObject());
    }
    list->SetItems(static_cast<int>(order.size()));
    if (opened.empty()) return;
    for (std::size_t position = 0; position < order.size(); ++position)
        if (auto open = opened.find(order[position]); open != opened.end())
            list->SetRowHeight(static_cast<int>(position), open->second);
}

void LogPanel::LateUpdate() {
    // The log dropped its oldest entries under the open panel: the numbers in the order moved.
    if (logs && logs->size() < filledEntries) Fill(logs, filledSort);
}

void LogPanel::Bind(RectTransform* row, int position) {
    auto* section = row->GetComponent<LogSection>();
    const std::size_t entry = order[static_cast<std::size_t>(position)];
    // Until the next frame refills the panel, a row past the end of a trimmed log shows nothing.
    section->SetLog(entry < logs->size() ? (*logs)[entry] : Log{});
    section->SetOpen(IsOpen(entry));
    section->onTap = [this, entry] { Toggle(entry); };
}

void LogPanel::Toggle(std::size_t entry) {
    if (!list || !logs || entry >= logs->size()) return;
    const auto found = std::find(order.begin(), order.end(), entry);
    if (found == order.end()) return;
    const int position = static_cast<int>(found - order.begin());
    LogSection* row = nullptr;
    for (const auto& [item, shown] : list->ShownRows())
        if (item == position) row = shown->GetComponent<LogSection>();
    if (IsOpen(entry)) {
        opened.erase(entry);
        if (row) row->SetOpen(false);
        list->SetRowHeight(position, 0);
        return;
    }
    if (!row) return;  // only a row on screen is tapped
    row->SetOpen(true);
    const float height = row->OpenHeight(row->gameObject()->ReplaceTransform<RectTransform>()->rect().width);
    opened[entry] = height;
    list->SetRowHeight(position, height);
}

}  // namespace VornExtensions::ConfigGUI
