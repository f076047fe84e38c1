// The 64-bit FNV-1a hash of bytes: names and checks files kept between runs (cached glyph atlases,
// linked programs). Not for anything that must resist an attacker.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Engine {

inline constexpr std::uint64_t Fnv1aStart = 0xcbf29ce484222325ull;

// Goes on from `hash`, so that several pieces hash as one.
inline std::uint64_t Fnv1a(const void* data, std::size_t size, std::uint64_t hash = Fnv1aStart) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 0x100000001b3ull;
    return hash;
}

inline std::uint64_t Fnv1a(std::string_view text, std::uint64_t hash = Fnv1aStart) {
    return Fnv1a(text.data(), text.size(), hash);
}

}  // namespace Engine
