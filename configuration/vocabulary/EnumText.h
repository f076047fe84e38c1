// Name <-> value text of the game's enumerations: messages, logs and the configuration files show
// values by name ("Blue", "OneDirection"). Each enumeration header gives its names in value order.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>

namespace Stackfold {

// Specialised next to each enumeration: `static constexpr std::array<std::string_view, N> Names`,
// where Names[i] is the name of the value i (the game's enumerations all run 0, 1, 2 ...).
template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumNames<E>::Names.size();
};

// The value's name; a value without a name (a cast from a bad number) prints as its number.
template <NamedEnum E>
std::string ToString(E value) {
    const auto number = static_cast<long long>(value);
    const auto& names = EnumNames<E>::Names;
    if (number >= 0 && static_cast<std::size_t>(number) < names.size())
        return std::string(names[static_cast<std::size_t>(number)]);
    return std::to_string(number);
}

// The value with exactly this name (case-sensitive), or nothing.
template <NamedEnum E>
std::optional<E> Parse(std::string_view name) {
    const auto& names = EnumNames<E>::Names;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<E>(i);
    return std::nullopt;
}

// The value for a number, when the enumeration has a value of that number.
template <NamedEnum E>
std::optional<E> FromNumber(long long number) {
    if (number < 0 || static_cast<std::size_t>(number) >= EnumNames<E>::Names.size()) return std::nullopt;
    return static_cast<E>(number);
}

// All names in value order, e.g. for "expected one of ..." in error messages.
template <NamedEnum E>
std::string JoinedNames(std::string_view separator = ", ") {
    std::string text;
    for (const auto name : EnumNames<E>::Names) {
        if (!text.empty()) text += separator;
        text += name;
    }
    return text;
}

template <NamedEnum E>
std::ostream& operator<<(std::ostream& out, E value) {
    return out << ToString(value);
}

}  // namespace Stackfold
