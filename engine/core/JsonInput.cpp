// Nesting pre-scan, exception-free parsing and bounded descriptions of JSON values.
#include "engine/core/JsonInput.h"

namespace Engine::JsonInput {
namespace {

// Limits what JSON input can cost: text nested too deeply is refused before the recursive parser
// sees it, and descriptions are bounded in depth and length. ParseOrDiscard reports excess nesting
// and bad syntax alike as a discarded value, which callers must check for. Describe collects its
// text through the recursive Append, then trims it.
constexpr int DescribedLevels = 3;

void Append(std::string& out, const nlohmann::json& value, int level, std::size_t budget) {
    if (out.size() > budget) return;
    if (!value.is_structured()) {
        // The replace handler substitutes invalid UTF-8, where the default one would throw.
        std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        out += text.size() > budget ? text.substr(0, budget) : text;
        return;
    }
    const bool array = value.is_array();
    // With three levels shown, [[[[1]]]] becomes [[[[...]]]]; an empty container is still written
    // out as it is.
    if (level >= DescribedLevels && !value.empty()) {
        out += array ? "[...]" : "{...}";
        return;
    }
    out += array ? '[' : '{';
    bool first = true;
    for (auto it = value.begin(); it != value.end() && out.size() <= budget; ++it) {
        if (!first) out += ',';
        first = false;
        if (!array)
            out +=
                nlohmann::json(it.key()).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + ":";
        Append(out, *it, level + 1, budget);
    }
    out += array ? ']' : '}';
}

}  // namespace

// Returns the index of the first bracket beyond the limit: for [[[1]]] with a limit of 2, that is
// 2. Brackets inside strings do not count.
std::size_t TooDeepAt(std::string_view text, int maxNesting) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxNesting) return i;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // A stray closing bracket leaves the depth at 0; rejecting it is left to the parser.
            --depth;
        }
    }
    return std::string_view::npos;
}

nlohmann::json ParseOrDiscard(std::string_view text, int maxNesting) {
    if (TooDeepAt(text, maxNesting) != std::string_view::npos) return nlohmann::json::value_t::discarded;
    return nlohmann::json::parse(text, nullptr, /*allow_exceptions*/ false);
}

std::string Describe(const nlohmann::json& value, std::size_t maxChars) {
    const std::size_t keep = maxChars > 3 ? maxChars - 3 : 0;
    std::string text;
    // One character over the limit is enough to reveal an overflow. With maxChars 10, a
    // 40-character number is cut to 11 here, then to 7 plus the dots.
    Append(text, value, 0, maxChars + 1);
    if (text.size() > maxChars) text = text.substr(0, keep) + "...";
    return text;
}

}  // namespace Engine::JsonInput
