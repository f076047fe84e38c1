// A value of a configuration or level file together with where it sits (file and field path), so
// that every loader error names the file, the field and what was expected. The configuration
// loaders read all their fields through it.
#pragma once

#include <filesystem>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "configuration/ConfigurationError.h"
#include "configuration/vocabulary/EnumText.h"
#include "collections/SerializedDictionary.h"

namespace Stackfold {

class JsonField {
public:
    JsonField(const nlohmann::json& value, std::string file, std::string path = {})
        : value(&value), file(std::move(file)), path(std::move(path)) {}

    const nlohmann::json& Json() const { return *value; }
    const std::string& File() const { return file; }
    // "Goals[1].ColorCount"; empty for the whole file.
    const std::string& Path() const { return path; }

    // "<file>: field '<path>': expected <expected>, found <value>".
    [[noreturn]] void Fail(std::string_view expected) const;
    // The same with a free-form reason: "<file>: field '<path>': <reason>".
    [[noreturn]] void FailBecause(std::string_view reason) const;

    // The member of this object, if present (this value must be an object).
    std::optional<JsonField> Find(std::string_view key) const;
    // The member of this object; when it is missing: "expected <expected>, found nothing".
    JsonField At(std::string_view key, std::string_view expected) const;
    // The elements of this array, each with its index in the path.
    std::vector<JsonField> Elements(std::string_view expected) const;

    // Reads the member into target when present; a missing member keeps target's value.
    template <class T>
    void Read(std::string_view key, T& target) const;
    // Reads the member into target; a missing member is an error.
    template <class T>
    void ReadRequired(std::string_view key, T& target) const;

private:
    const nlohmann::json* value;
    std::string file;
    std::string path;
};

// Parses a file's text; invalid JSON names the file, line and column. The whole file must be an object.
nlohmann::json ParseJsonText(std::string_view text, const std::string& file);
// Reads and parses a file. A missing or unreadable file is an error that names it.
nlohmann::json ReadJsonFile(const std::filesystem::path& path);

// One reader per value type. Numbers must be JSON numbers (integers for int), vectors arrays of
// numbers, colours "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] with 0 ... 1 components, enumerations
// their value names (or numbers).
void ReadValue(const JsonField& field, bool& target);
void ReadValue(const JsonField& field, int& target);
void ReadValue(const JsonField& field, float& target);
void ReadValue(const JsonField& field, std::string& target);
void ReadValue(const JsonField& field, glm::vec2& target);
void ReadValue(const JsonField& field, glm::vec3& target);
void ReadValue(const JsonField& field, glm::ivec2& target);
void ReadColor(const JsonField& field, glm::vec4& target);

// What a reader expects, for "found nothing" errors.
template <class T>
std::string ExpectedText() {
    if constexpr (std::is_same_v<T, bool>)
        return "true or false";
    else if constexpr (std::is_same_v<T, int>)
        return "an integer";
    else if constexpr (std::is_same_v<T, float>)
        return "a number";
    else if constexpr (std::is_same_v<T, std::string>)
        return "a text";
    else if constexpr (std::is_same_v<T, glm::vec2>)
        return "an array of 2 numbers";
    else if constexpr (std::is_same_v<T, glm::vec3>)
        return "an array of 3 numbers";
    else if constexpr (std::is_same_v<T, glm::ivec2>)
        return "an array of 2 integers";
    else if constexpr (NamedEnum<T>)
        return "one of " + JoinedNames<T>();
    else
        return "a value";
}

template <NamedEnum E>
void ReadValue(const JsonField& field, E& target) {
    const auto& json = field.Json();
    std::optional<E> parsed;
    if (json.is_string())
        parsed = Parse<E>(json.get<std::string>());
    else if (json.is_number_integer())
        parsed = FromNumber<E>(json.get<long long>());
    if (!parsed) field.Fail(ExpectedText<E>());
    target = *parsed;
}

template <class T>
void ReadValue(const JsonField& field, std::vector<T>& target) {
    std::vector<T> values;
    for (const JsonField& element : field.Elements("a list")) {
        T value{};
        ReadValue(element, value);
        values.push_back(std::move(value));
    }
    target = std::move(values);
}

// A dictionary is its stored list of pairs: [{"Key": ..., "Value": ...}, ...], "HaveDuplicate"
// optional. The stored list replaces the map's entries.
template <class K, class V>
void ReadValue(const JsonField& field, VornExtensions::Dictionary::SerializedDictionary<K, V>& target) {
    std::vector<VornExtensions::Dictionary::SerializedKeyValuePair<K, V>> pairs;
    for (const JsonField& element : field.Elements("a list of {\"Key\": ..., \"Value\": ...} pairs")) {
        VornExtensions::Dictionary::SerializedKeyValuePair<K, V> pair;
        element.Read("HaveDuplicate", pair.HaveDuplicate);
        element.ReadRequired("Key", pair.Key);
        element.ReadRequired("Value", pair.Value);
        pairs.push_back(std::move(pair));
    }
    target.InternalCollection() = std::move(pairs);
}

template <class T>
void JsonField::Read(std::string_view key, T& target) const {
    if (const auto member = Find(key)) ReadValue(*member, target);
}

template <class T>
void JsonField::ReadRequired(std::string_view key, T& target) const {
    ReadValue(At(key, ExpectedText<T>()), target);
}

}  // namespace Stackfold
