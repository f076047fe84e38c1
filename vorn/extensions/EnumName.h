// The declared name of a scoped enumeration value ("Bomb" for BoosterType::Bomb), read from the
// compiler's function signature text, so error messages can show names without a hand-kept table.
// Values outside EnumNameMin ... EnumNameMax, and unnamed values, give an empty name.
#pragma once

#include <array>
#include <string_view>
#include <type_traits>
#include <utility>

namespace VornExtensions {

inline constexpr int EnumNameMin = -16;
inline constexpr int EnumNameMax = 127;

template <class E>
inline constexpr bool IsScopedEnum =
    std::is_enum_v<E> && !std::is_convertible_v<E, std::underlying_type_t<E>>;

namespace detail {

template <auto V>
constexpr std::string_view RawEnumValueName() {
#if defined(__GNUC__) || defined(__clang__)
    // GCC: "... [with auto V = Ns::E::Name; ...]", Clang: "... [V = Ns::E::Name]".
    // An unnamed value prints as a cast, "(Ns::E)7".
    constexpr std::string_view signature = __PRETTY_FUNCTION__;
    constexpr std::string_view marker = "V = ";
    const auto start = signature.find(marker);
    if (start == std::string_view::npos) return {};
    std::string_view text = signature.substr(start + marker.size());
    text = text.substr(0, text.find_first_of(";]"));
    if (text.empty() || text.front() == '(') return {};
    if (const auto colons = text.rfind("::"); colons != std::string_view::npos)
        text.remove_prefix(colons + 2);
    return text;
#else
    return {};
#endif
}

template <class E, int... Offsets>
constexpr auto EnumNameTable(std::integer_sequence<int, Offsets...>) {
    return std::array<std::string_view, sizeof...(Offsets)>{
        RawEnumValueName<static_cast<E>(EnumNameMin + Offsets)>()...};
}

}  // namespace detail

// Only scoped enumerations: every value of their underlying type is valid in a constant expression.
template <class E>
requires IsScopedEnum<E>
constexpr std::string_view EnumName(E value) {
    constexpr auto table =
        detail::EnumNameTable<E>(std::make_integer_sequence<int, EnumNameMax - EnumNameMin + 1>{});
    const auto number = static_cast<long long>(static_cast<std::underlying_type_t<E>>(value));
    if (number < EnumNameMin || number > EnumNameMax) return {};
    return table[static_cast<std::size_t>(number - EnumNameMin)];
}

}  // namespace VornExtensions
