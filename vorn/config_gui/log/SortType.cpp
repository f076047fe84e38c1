// Ordering the captured entries for the log panel.
#include "vorn/config_gui/log/SortType.h"

#include <algorithm>

namespace VornExtensions::ConfigGUI {

// Sorts pointers to the entries, so logs itself keeps its capture order and no text is copied. The
// result is good only while that vector lives unchanged, since adding or erasing entries can move
// them.
std::vector<const Log*> OrderLogs(const std::vector<Log>& logs, int sortType) {
    // Checked before the cast, so the switch has a case for each value that reaches it.
    if (sortType < 0 || sortType > 3) return {};
    std::vector<const Log*> ordered;
    ordered.reserve(logs.size());
    for (const Log& log : logs) ordered.push_back(&log);
    auto type = [](const Log* log) { return static_cast<int>(log->LogType); };
    switch (static_cast<SortType>(sortType)) {
        case SortType::Ascending:
            std::stable_sort(ordered.begin(), ordered.end(),
                             [](auto* a, auto* b) { return a->Date < b->Date; });
            break;
        case SortType::Descending:
            // The operands are swapped instead of reversing an ascending result, which would also
            // reverse equal dates: A, B, C dated 5, 5, 9 give C, A, B.
            std::stable_sort(ordered.begin(), ordered.end(),
                             [](auto* a, auto* b) { return b->Date < a->Date; });
            break;
        case SortType::ByTypeAsc:
            std::stable_sort(ordered.begin(), ordered.end(),
                             [&](auto* a, auto* b) { return type(a) < type(b); });
            break;
        case SortType::ByTypeDesc:
            std::stable_sort(ordered.begin(), ordered.end(),
                             [&](auto* a, auto* b) { return type(b) < type(a); });
            break;
    }
    return ordered;
}

}  // namespace VornExtensions::ConfigGUI
