// The orders of the log panel, and the stable ordering of captured entries by one of them
// (entries with equal keys keep their capture order). A value outside the four yields no entries.
#pragma once

#include <cstddef>
#include <vector>

#include "vorn/config_gui/log/Log.h"

namespace VornExtensions::ConfigGUI {

enum class SortType {
    Ascending = 0,   // by time, oldest first
    Descending = 1,  // by time, newest first
    ByTypeAsc = 2,   // by log type number, ascending
    ByTypeDesc = 3,  // by log type number, descending
};

// The positions in `logs` of the entries in that order.
std::vector<std::size_t> OrderLogIndices(const std::vector<Log>& logs, int sortType);

}  // namespace VornExtensions::ConfigGUI
