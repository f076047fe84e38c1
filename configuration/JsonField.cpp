// Typed reading of configuration JSON with errors that say where and what.
#include "configuration/JsonField.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/core/JsonInput.h"

namespace Stackfold {
namespace {

// Turns configuration text into checked C++ values and throws a ConfigurationError naming file and
// field when a value does not fit. ReadJsonFile hands its text to ParseJsonText, which limits
// nesting, parses and insists on an object; the caller wraps the result in a JsonField and walks
// down with Find, At and Elements, each step extending the path used in messages. The ReadValue
// overloads and ReadColor test the JSON type and range before they convert. A JsonField holds only
// a pointer to its JSON value, so the parsed document must outlive every field made from it.
std::string FoundText(const nlohmann::json& value) {
    return Engine::JsonInput::Describe(value, 60);
}

// nlohmann's text without its "[json.exception...]" prefix and place.
std::string Reason(const nlohmann::json::exception& error) {
    std::string reason = error.what();
    if (const auto at = reason.rfind(": "); at != std::string::npos) return reason.substr(at + 2);
    // Messages without a colon, such as the one for a number overflow, lose just their bracketed
    // prefix.
    if (const auto at = reason.find("] "); at != std::string::npos) return reason.substr(at + 2);
    return reason;
}

[[noreturn]] void FailAt(std::string_view text, std::size_t stop, const std::string& file,
                         const std::string& reason) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < std::min(stop, text.size()); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    throw ConfigurationError(file + ": not valid JSON at line " + std::to_string(line) + ", column " +
                             std::to_string(column) + ": " + reason);
}

std::string Prefix(const std::string& file, const std::string& path) {
    return path.empty() ? file + ": " : file + ": field '" + path + "': ";
}

// A JSON number that a float holds without becoming infinite.
bool IsFloat(const nlohmann::json& json) {
    // The comparison is made in double, before narrowing: 1e39 is a valid double but exceeds the
    // float maximum of about 3.4e38. Integers pass too, so 3 is accepted where a float is wanted.
    return json.is_number() && std::abs(json.get<double>()) <= std::numeric_limits<float>::max();
}

template <int N>
glm::vec<N, float> ReadFloats(const JsonField& field, std::string_view expected) {
    const auto& json = field.Json();
    // The length must match exactly; missing components are not filled with zero and extra ones
    // are not dropped.
    if (!json.is_array() || json.size() != N) field.Fail(expected);
    glm::vec<N, float> result{};
    for (int i = 0; i < N; ++i) {
        const auto& element = json[static_cast<std::size_t>(i)];
        if (!IsFloat(element)) field.Fail(expected);
        result[i] = element.get<float>();
    }
    return result;
}

// Returns 0 to 15, or -1 for any other character, which ReadColor uses to refuse the whole text.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

void JsonField::Fail(std::string_view expected) const {
    throw ConfigurationError(Prefix(file, path) + "expected " + std::string(expected) + ", found " +
                             FoundText(*value));
}

void JsonField::FailBecause(std::string_view reason) const {
    throw ConfigurationError(Prefix(file, path) + std::string(reason));
}

std::optional<JsonField> JsonField::Find(std::string_view key) const {
    // Asking a non-object for a member is an error, not an absence, so a wrongly typed parent
    // cannot silently leave defaults in place.
    if (!value->is_object()) Fail("an object");
    const auto it = value->find(key);
    // Only a missing key gives nullopt. A member stored as null is found, and the reader for its
    // type then decides about it.
    if (it == value->end()) return std::nullopt;
    return JsonField(*it, file, path.empty() ? std::string(key) : path + "." + std::string(key));
}

JsonField JsonField::At(std::string_view key, std::string_view expected) const {
    if (auto member = Find(key)) return *member;
    // The missing member's own path goes into the message, so the error points at
    // "Goals[1].ColorCount" and not just at "Goals[1]".
    const std::string memberPath = path.empty() ? std::string(key) : path + "." + std::string(key);
    throw ConfigurationError(Prefix(file, memberPath) + "expected " + std::string(expected) +
                             ", found nothing");
}

// An empty array gives an empty list; callers that need at least one element must check for that
// themselves.
std::vector<JsonField> JsonField::Elements(std::string_view expected) const {
    if (!value->is_array()) Fail(expected);
    std::vector<JsonField> elements;
    elements.reserve(value->size());
    for (std::size_t i = 0; i < value->size(); ++i)
        elements.emplace_back((*value)[i], file, path + "[" + std::to_string(i) + "]");
    return elements;
}

nlohmann::json ParseJsonText(std::string_view text, const std::string& file) {
    // Runs before the parse, so text nested beyond the limit never reaches the parser, and the
    // offset found here gives the error its line and column.
    if (const std::size_t deep = Engine::JsonInput::TooDeepAt(text); deep != std::string_view::npos)
        FailAt(text, deep, file,
               "nested deeper than " + std::to_string(Engine::JsonInput::MaxNesting) + " levels");
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& error) {
        // nlohmann counts the byte at which parsing stopped, from 1.
        FailAt(text, error.byte == 0 ? 0 : error.byte - 1, file, Reason(error));
    } catch (const nlohmann::json::exception& error) {
        // A number too large for a double (1e400), reported without a place.
        throw ConfigurationError(file + ": not valid JSON: " + Reason(error));
    }
    // Readers look members up by name from the top, so a file holding just a list or a number is
    // refused here.
    if (!json.is_object())
        throw ConfigurationError(file + ": expected a JSON object, found " + FoundText(json));
    return json;
}

nlohmann::json ReadJsonFile(const std::filesystem::path& path) {
    // Binary mode keeps the bytes as stored, without newline translation. An empty file yields
    // empty text, which the parser then rejects as invalid JSON.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ConfigurationError(path.string() + ": cannot read the file");
    std::ostringstream text;
    text << in.rdbuf();
    return ParseJsonText(text.str(), path.string());
}

void ReadValue(const JsonField& field, bool& target) {
    if (!field.Json().is_boolean()) field.Fail(ExpectedText<bool>());
    target = field.Json().get<bool>();
}

void ReadValue(const JsonField& field, int& target) {
    const auto& json = field.Json();
    bool fits = false;
    // nlohmann keeps non-negative integers as unsigned, so they are compared as such: 2147483648
    // is refused here instead of wrapping to a negative int. Negative numbers take the second
    // branch. A value written as 3.0 is a floating-point number, matches neither branch and fails.
    if (json.is_number_unsigned())
        fits = json.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    else if (json.is_number_integer())
        fits = json.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
               json.get<std::int64_t>() <= std::numeric_limits<int>::max();
    if (!fits) field.Fail(ExpectedText<int>());
    target = json.get<int>();
}

void ReadValue(const JsonField& field, float& target) {
    const auto& json = field.Json();
    if (!IsFloat(json)) field.Fail(ExpectedText<float>());
    target = json.get<float>();
}

void ReadValue(const JsonField& field, std::string& target) {
    if (!field.Json().is_string()) field.Fail(ExpectedText<std::string>());
    target = field.Json().get<std::string>();
}

void ReadValue(const JsonField& field, glm::vec2& target) {
    target = ReadFloats<2>(field, ExpectedText<glm::vec2>());
}

void ReadValue(const JsonField& field, glm::vec3& target) {
    target = ReadFloats<3>(field, ExpectedText<glm::vec3>());
}

void ReadValue(const JsonField& field, glm::ivec2& target) {
    const auto& json = field.Json();
    if (!json.is_array() || json.size() != 2) field.Fail(ExpectedText<glm::ivec2>());
    for (int i = 0; i < 2; ++i) {
        // The element keeps the vector's own path, so an out-of-range component is reported under
        // the field's name without an index.
        const JsonField element(json[static_cast<std::size_t>(i)], field.File(), field.Path());
        if (!element.Json().is_number_integer()) field.Fail(ExpectedText<glm::ivec2>());
        ReadValue(element, target[i]);
    }
}

void ReadColor(const JsonField& field, glm::vec4& target) {
    constexpr std::string_view expected = "a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b(, a)] from 0 to 1";
    const auto& json = field.Json();
    if (json.is_string()) {
        const std::string text = json.get<std::string>();
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#') field.Fail(expected);
        glm::vec4 color{0, 0, 0, 1};
        // Each step reads the two digits after position i, and i / 2 is the component. "#FF8000"
        // gives 255 / 255, 128 / 255 and 0 / 255, with alpha staying at the preset 1; the
        // nine-character form runs a fourth step that replaces alpha.
        for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
            const int high = HexDigit(text[i + 1]);
            const int low = i + 2 < text.size() ? HexDigit(text[i + 2]) : -1;
            if (high < 0 || low < 0) field.Fail(expected);
            color[static_cast<int>(i / 2)] = static_cast<float>(high * 16 + low) / 255.0f;
        }
        target = color;
        return;
    }
    if (!json.is_array() || (json.size() != 3 && json.size() != 4)) field.Fail(expected);
    glm::vec4 color{0, 0, 0, 1};
    for (std::size_t i = 0; i < json.size(); ++i) {
        const auto& element = json[i];
        if (!element.is_number()) field.Fail(expected);
        const double component = element.get<double>();
        // Written as a negated range test, so a value that compares false with everything would be
        // refused as well.
        if (!(component >= 0.0 && component <= 1.0)) field.Fail(expected);
        color[static_cast<int>(i)] = static_cast<float>(component);
    }
    // Assigned only once every component has passed, so a failed read leaves target unchanged.
    target = color;
}

}  // namespace Stackfold
