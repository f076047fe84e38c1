// The reader of the written log form. What it accepts is exactly what the serializer writes, so an
// accepted text also reads the same through the general parser and is what a rewrite would write.
#include "vorn/config_gui/log/WrittenLog.h"

#include <charconv>
#include <cstdint>
#include <string>

namespace VornExtensions::ConfigGUI {

namespace {

class Reader {
public:
    explicit Reader(std::string_view text) : text(text) {}

    std::size_t At() const { return at; }
    bool AtEnd() const { return at == text.size(); }

    bool Literal(std::string_view expected) {
        if (text.substr(at, expected.size()) != expected) return false;
        at += expected.size();
        return true;
    }

    // A signed 64-bit integer without a sign it does not need or leading zeros.
    bool Integer(std::int64_t& out) {
        const std::size_t start = at;
        if (at < text.size() && text[at] == '-') ++at;
        const std::size_t digits = at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
        if (at == digits || (text[digits] == '0' && (at - digits > 1 || digits > start))) return false;
        const auto [end, error] = std::from_chars(text.data() + start, text.data() + at, out);
        return error == std::errc() && end == text.data() + at;
    }

    bool String(std::string& out) {
        if (!Literal("\"")) return false;
        out.clear();
        for (;;) {
            std::size_t plain = at;
            while (plain < text.size()) {
                const auto c = static_cast<unsigned char>(text[plain]);
                if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
                ++plain;
            }
            out.append(text.data() + at, plain - at);
            at = plain;
            if (at == text.size()) return false;
            const auto c = static_cast<unsigned char>(text[at]);
            if (c == '"') {
                ++at;
                return true;
            }
            if (c < 0x20) return false;  // the serializer escapes control characters
            if (c == '\\' ? !Escape(out) : !Utf8Sequence(out)) return false;
        }
    }

private:
    // The serializer's escapes: the short ones, and \u00xx (lower-case hex) for the other
    // control characters.
    bool Escape(std::string& out) {
        if (at + 1 >= text.size()) return false;
        const char kind = text[at + 1];
        const std::string_view shortForms = "\"\\bfnrt";
        const std::string_view meanings = "\"\\\b\f\n\r\t";
        if (const std::size_t i = shortForms.find(kind); i != std::string_view::npos) {
            out += meanings[i];
            at += 2;
            return true;
        }
        if (kind != 'u' || text.substr(at + 2, 2) != "00" || at + 6 > text.size()) return false;
        auto hex = [](char h) {
            return h >= '0' && h <= '9' ? h - '0' : h >= 'a' && h <= 'f' ? h - 'a' + 10 : -1;
        };
        const int high = hex(text[at + 4]), low = hex(text[at + 5]);
        if (high < 0 || low < 0) return false;
        const char code = static_cast<char>(high * 16 + low);
        if (high > 1 || meanings.find(code) != std::string_view::npos) return false;
        out += code;
        at += 6;
        return true;
    }

    // One well-formed UTF-8 sequence of two to four bytes (no overlong forms, no surrogates).
    bool Utf8Sequence(std::string& out) {
        const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
        const unsigned char lead = byte(0);
        std::size_t length = 0;
        unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        if (at + length > text.size() || byte(1) < low || byte(1) > high) return false;
        for (std::size_t i = 2; i < length; ++i)
            if (byte(i) < 0x80 || byte(i) > 0xBF) return false;
        out.append(text.data() + at, length);
        at += length;
        return true;
    }

    std::string_view text;
    std::size_t at = 0;
};

bool ReadEntry(Reader& reader, Log& log) {
    std::int64_t type = 0;
    if (!reader.Literal(R"({"Date":{"value":)") || !reader.Integer(log.Date.value) ||
        !reader.Literal(R"(},"LogType":)") || !reader.Integer(type) || !reader.Literal(R"(,"LogString":)") ||
        !reader.String(log.LogString) || !reader.Literal(R"(,"StackTrace":)") ||
        !reader.String(log.StackTrace) || !reader.Literal("}"))
        return false;
    // A type this build does not know is shown as a plain message, as the general parser does.
    if (type >= 0 && type <= static_cast<int>(Engine::LogType::Exception))
        log.LogType = static_cast<Engine::LogType>(type);
    return true;
}

}  // namespace

std::optional<WrittenLog> ReadWrittenLog(std::string_view text) {
    Reader reader(text);
    WrittenLog written;
    if (!reader.Literal(R"({"Logs":[)")) return std::nullopt;
    if (reader.Literal("]}")) return reader.AtEnd() ? std::optional(std::move(written)) : std::nullopt;
    written.logs.reserve(text.size() / 128);
    written.ends.reserve(text.size() / 128);
    for (;;) {
        Log log;
        if (!ReadEntry(reader, log)) return std::nullopt;
        written.logs.push_back(std::move(log));
        written.ends.push_back(reader.At());
        if (reader.Literal(",")) continue;
        if (reader.Literal("]}") && reader.AtEnd()) return written;
        return std::nullopt;
    }
}

}  // namespace VornExtensions::ConfigGUI
