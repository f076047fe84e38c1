// Safe handling of JSON read from files: a nesting bound checked before parsing (parsed values are
// walked recursively by copies, comparisons and dumps, so an unbounded depth would overflow the
// stack) and a short description of a value for error texts that never walks the whole tree.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace Engine::JsonInput {

// Deeper than any file the game reads or writes; shallow enough for a small stack.
constexpr int MaxNesting = 64;

// The offset of the bracket that opens level maxNesting + 1 (brackets inside strings do not count),
// or npos when the text stays within the bound. The text need not be valid JSON.
std::size_t TooDeepAt(std::string_view text, int maxNesting = MaxNesting);

// Parses without exceptions: a discarded value for invalid JSON, a number out of range or nesting
// beyond the bound.
nlohmann::json ParseOrDiscard(std::string_view text, int maxNesting = MaxNesting);

// The value's compact JSON, cut to about maxChars with "..." and with containers below a few
// levels shown as [...] or {...}: [1,2], "ten", {"a":[...]}.
std::string Describe(const nlohmann::json& value, std::size_t maxChars = 60);

}  // namespace Engine::JsonInput
