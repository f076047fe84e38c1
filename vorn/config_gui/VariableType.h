// Whether changing a console variable needs the player's progress wiped: saving a changed Conflict
// variable shows a warning panel first. The console marker carries it.
#pragma once

namespace VornExtensions::ConfigGUI {

enum class VariableType {
    Conflict = 0,
    Normal = 1,
};

}  // namespace VornExtensions::ConfigGUI
