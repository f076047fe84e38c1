// Ordering the captured entries for the log panel.
#include "vorn/config_gui/log/SortType.h"

#include <algorithm>
#include <numeric>

namespace VornExtensions::ConfigGUI {

// Sorts positions instead of entries, so `logs` stays untouched and each result is an index into
// it, meaningful only while that vector keeps its order.
std::vector<std::size_t> OrderLogIndices(const std::vector<Log>& logs, int sortType) {
    // Checked before the cast, so that 4 or -1 gives an empty result instead of matching no case
    // and returning plain capture order.
    if (sortType < 0 || sortType > 3) return {};
    std::vector<std::size_t> ordered(logs.size());
    std::iota(ordered.begin(), ordered.end(), std::size_t{0});
    auto sortBy = [&](auto before) {
        std::stable_sort(ordered.begin(), ordered.end(),
                         [&](std::size_t a, std::size_t b) { return before(logs[a], logs[b]); });
    };
    auto type = [](const Log& log) { return static_cast<int>(log.LogType); };
    switch (static_cast<SortType>(sortType)) {
        case SortType::Ascending:
            sortBy([](const Log& a, const Log& b) { return a.Date < b.Date; });
            break;
        case SortType::Descending:
            // Swapping the operands, unlike reversing an ascending result, keeps equal dates in
            // capture order: dates 5, 9, 5 give positions 1, 0, 2.
            sortBy([](const Log& a, const Log& b) { return b.Date < a.Date; });
            break;
        case SortType::ByTypeAsc:
            sortBy([&](const Log& a, const Log& b) { return type(a) < type(b); });
            break;
        case SortType::ByTypeDesc:
            sortBy([&](const Log& a, const Log& b) { return type(b) < type(a); });
            break;
    }
    return ordered;
}

}  // namespace VornExtensions::ConfigGUI
