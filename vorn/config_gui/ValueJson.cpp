// Value conversions to and from the value files' JSON.
#include "vorn/config_gui/ValueJson.h"

#include "vorn/config_gui/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace VornExtensions::ConfigGUI {

// Overloads turn each console value type into JSON and back. Writing sends every float, alone or
// inside a vector, through FloatForJson. Reading checks the JSON type and range first and assigns
// the output only on success, so a false result leaves the caller's value untouched. Vectors are
// read through the scalar overloads, one component at a time, and so follow the same rules.
std::string DumpCompact(const OrderedJson& json) {
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

double FloatForJson(float value) {
    // NaN and infinities skip the text round trip; the JSON library dumps them as null, which the
    // float reader refuses.
    if (!std::isfinite(value)) return static_cast<double>(value);
    // Goes through the shortest text: 0.15f becomes "0.15", then the double nearest to 0.15, while
    // a plain cast would keep the float's extra digits.
    return std::strtod(FormatFloat(value).c_str(), nullptr);
}

OrderedJson ValueToJson(bool value) {
    return value;
}
OrderedJson ValueToJson(int value) {
    return value;
}
OrderedJson ValueToJson(float value) {
    return FloatForJson(value);
}
OrderedJson ValueToJson(const std::string& value) {
    return value;
}
// The ordered JSON type keeps insertion order, so x is written before y.
OrderedJson ValueToJson(const glm::vec2& v) {
    return OrderedJson{{"x", FloatForJson(v.x)}, {"y", FloatForJson(v.y)}};
}
OrderedJson ValueToJson(const glm::ivec2& v) {
    return OrderedJson{{"x", v.x}, {"y", v.y}};
}
OrderedJson ValueToJson(const glm::vec3& v) {
    return OrderedJson{{"x", FloatForJson(v.x)}, {"y", FloatForJson(v.y)}, {"z", FloatForJson(v.z)}};
}
OrderedJson ValueToJson(const glm::ivec3& v) {
    return OrderedJson{{"x", v.x}, {"y", v.y}, {"z", v.z}};
}

bool ValueFromJson(const nlohmann::json& json, bool& out) {
    if (!json.is_boolean()) return false;
    out = json.get<bool>();
    return true;
}

bool ValueFromJson(const nlohmann::json& json, int& out) {
    // A number written with a fraction or exponent is refused even when whole: 3.0 is not an
    // integer here.
    if (!json.is_number_integer()) return false;
    // The parser stores non-negative integers as unsigned. Comparing them as unsigned matters,
    // because a value above the signed 64-bit range could turn negative and pass the check below.
    if (json.is_number_unsigned()) {
        const auto value = json.get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
        out = static_cast<int>(value);
        return true;
    }
    const auto value = json.get<std::int64_t>();
    // The check comes before the narrowing cast: -2147483648 is accepted, -2147483649 is refused.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(value);
    return true;
}

bool ValueFromJson(const nlohmann::json& json, float& out) {
    // Integers count as numbers too, so 2 is read as 2.0f.
    if (!json.is_number()) return false;
    const double value = json.get<double>();
    // Refuses a double beyond the float range, such as 1e39, before the cast, whose result would
    // be undefined.
    if (std::fabs(value) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(value);
    return true;
}

bool ValueFromJson(const nlohmann::json& json, std::string& out) {
    if (!json.is_string()) return false;
    out = json.get<std::string>();
    return true;
}

namespace {
template <class V>
bool VectorFromJson(const nlohmann::json& json, V& out, int components) {
    static const char* names[] = {"x", "y", "z"};
    if (!json.is_object()) return false;
    // Components gather in a local value, so a bad y does not leave a new x in the output.
    V value{};
    for (int i = 0; i < components; ++i) {
        auto it = json.find(names[i]);
        // The component type of V picks the overload: {"x":1.5,"y":2} fits a vec2 but fails for an
        // ivec2. Members other than the requested components are ignored.
        if (it == json.end() || !ValueFromJson(*it, value[i])) return false;
    }
    out = value;
    return true;
}
}  // namespace

bool ValueFromJson(const nlohmann::json& json, glm::vec2& out) {
    return VectorFromJson(json, out, 2);
}
bool ValueFromJson(const nlohmann::json& json, glm::ivec2& out) {
    return VectorFromJson(json, out, 2);
}
bool ValueFromJson(const nlohmann::json& json, glm::vec3& out) {
    return VectorFromJson(json, out, 3);
}
bool ValueFromJson(const nlohmann::json& json, glm::ivec3& out) {
    return VectorFromJson(json, out, 3);
}

}  // namespace VornExtensions::ConfigGUI
