// The list of the console's log panel: the captured entries in the chosen order, shown through a
// few reused rows (LogSection) in a scroll view, however many entries there are. Sorting changes
// only the order of entry numbers; an opened entry stays open in every order.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VirtualList.h"
#include "vorn/config_gui/log/Log.h"
#include "vorn/config_gui/log/LogSection.h"

namespace VornExtensions::ConfigGUI {

class LogPanel : public Engine::Component {
public:
    // Rows are made from the template inside the scroll view's content.
    void Attach(Engine::UI::ScrollRect* scroll, Engine::Template<LogSection> row);

    // Shows the entries ordered by sortType (a value outside SortType shows none), from the top.
    void Fill(const std::vector<Log>* logs, int sortType);
    // Opens a closed entry, closes an open one.
    void Toggle(std::size_t entry);

    // The entries (indices into the log) top to bottom.
    const std::vector<std::size_t>& Order() const { return order; }
    bool IsOpen(std::size_t entry) const { return opened.count(entry) > 0; }
    Engine::UI::VirtualList* List() const { return list.Get(); }

protected:
    void LateUpdate() override;

private:
    void Bind(Engine::UI::RectTransform* row, int position);

    Engine::Ref<Engine::UI::VirtualList> list;
    Engine::Template<LogSection> rowTemplate;
    const std::vector<Log>* logs = nullptr;
    std::vector<std::size_t> order;
    std::size_t filledEntries = 0;  // the log's length when the order was made, and its sort
    int filledSort = 0;
    std::unordered_map<std::size_t, float> opened;  // entry -> its height when open
};

}  // namespace VornExtensions::ConfigGUI
