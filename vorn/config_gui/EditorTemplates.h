// The eight typed editor templates, by name ("BoolType", "IntType", "FloatType", "StringType",
// "Vector2Type", "Vector2IntType", "Vector3Type", "Vector3IntType"): a row with the label on the
// left and the editor's controls on the right. GUIConfigSO names the ones the console offers.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "vorn/config_gui/GUIInputTemplate.h"

namespace VornExtensions::ConfigGUI {

struct EditorTemplates {
    static const std::vector<std::string>& Names();
    static std::optional<GUIInputTemplate> ByName(const std::string& name);
    static std::vector<GUIInputTemplate> All();

    static constexpr float RowHeight = 150;
};

}  // namespace VornExtensions::ConfigGUI
