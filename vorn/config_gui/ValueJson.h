// JSON of the console's value types, as the value files hold them: booleans, integers, floats that
// read back to the same float, texts, and vectors as {"x":..,"y":..(,"z":..)}. Reading returns
// nothing for JSON of another shape. Dumps are compact and replace invalid UTF-8.
#pragma once

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace VornExtensions::ConfigGUI {

using OrderedJson = nlohmann::ordered_json;

// Compact JSON text, never throwing on invalid UTF-8 (it becomes U+FFFD).
std::string DumpCompact(const OrderedJson& json);

// The float as the double that prints as its shortest round-tripping decimal ("0.15", not
// "0.15000000596046448").
double FloatForJson(float value);

OrderedJson ValueToJson(bool value);
OrderedJson ValueToJson(int value);
OrderedJson ValueToJson(float value);
OrderedJson ValueToJson(const std::string& value);
OrderedJson ValueToJson(const glm::vec2& value);
OrderedJson ValueToJson(const glm::ivec2& value);
OrderedJson ValueToJson(const glm::vec3& value);
OrderedJson ValueToJson(const glm::ivec3& value);

bool ValueFromJson(const nlohmann::json& json, bool& out);
bool ValueFromJson(const nlohmann::json& json, int& out);
bool ValueFromJson(const nlohmann::json& json, float& out);
bool ValueFromJson(const nlohmann::json& json, std::string& out);
bool ValueFromJson(const nlohmann::json& json, glm::vec2& out);
bool ValueFromJson(const nlohmann::json& json, glm::ivec2& out);
bool ValueFromJson(const nlohmann::json& json, glm::vec3& out);
bool ValueFromJson(const nlohmann::json& json, glm::ivec3& out);

}  // namespace VornExtensions::ConfigGUI
