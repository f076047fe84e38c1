// The one-flag record of "/GUICONFIG_SAVE": whether console values were ever saved. Its file holds
// exactly {"Exists":true} or {"Exists":false}.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/JsonInput.h"

namespace VornExtensions::ConfigGUI {

struct SaveExists {
    bool Exists = false;

    std::string ToJson() const { return Exists ? R"({"Exists":true})" : R"({"Exists":false})"; }
    // Nothing when the text is not such a record.
    static std::optional<SaveExists> FromJson(const std::string& text) {
        const nlohmann::json json = Engine::JsonInput::ParseOrDiscard(text);
        if (!json.is_object()) return std::nullopt;
        SaveExists record;
        if (auto it = json.find("Exists"); it != json.end()) {
            if (!it->is_boolean()) return std::nullopt;
            record.Exists = it->get<bool>();
        }
        return record;
    }
};

}  // namespace VornExtensions::ConfigGUI
