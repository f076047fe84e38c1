// The value records of the typed editors: each holds one field `value`, and its JSON is
// {"value":<value>} exactly as the value files store it. A text record may hold no text at all
// (a freshly created record), which is written as "".
#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <string>

#include "engine/core/JsonInput.h"
#include "vorn/config_gui/ValueJson.h"

namespace VornExtensions::ConfigGUI {

struct BoolSerialize {
    bool value = false;
};
struct IntSerialize {
    int value = 0;
};
struct FloatSerialize {
    float value = 0;
};
struct StringSerialize {
    std::optional<std::string> value;
};
struct Vector2Serialize {
    glm::vec2 value{0.0f};
};
struct Vector2IntSerialize {
    glm::ivec2 value{0};
};
struct Vector3Serialize {
    glm::vec3 value{0.0f};
};
struct Vector3IntSerialize {
    glm::ivec3 value{0};
};

template <class Record>
std::string RecordToJson(const Record& record) {
    if constexpr (std::is_same_v<Record, StringSerialize>)
        return DumpCompact(OrderedJson{{"value", record.value.value_or("")}});
    else
        return DumpCompact(OrderedJson{{"value", ValueToJson(record.value)}});
}

// The record in the text, or nothing when it is not a {"value": ...} object of the right type.
template <class Record>
std::optional<Record> RecordFromJson(const std::string& text) {
    const nlohmann::json json = Engine::JsonInput::ParseOrDiscard(text);
    if (!json.is_object()) return std::nullopt;
    auto it = json.find("value");
    if (it == json.end()) return std::nullopt;
    Record record;
    if constexpr (std::is_same_v<Record, StringSerialize>) {
        std::string value;
        if (!ValueFromJson(*it, value)) return std::nullopt;
        record.value = std::move(value);
    } else if (!ValueFromJson(*it, record.value)) {
        return std::nullopt;
    }
    return record;
}

}  // namespace VornExtensions::ConfigGUI
