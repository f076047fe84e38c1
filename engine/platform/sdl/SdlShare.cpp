// Desktop sharing: clipboard plus one file in the data folder, replaced by every share.
#include "engine/platform/sdl/SdlShare.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string_view>

#include "engine/core/AtomicFile.h"

namespace Engine {

namespace {

// Empty text is not digits, so a name that ends in a bare dash, such as
// "shared-20240101-120000-.txt", does not match.
bool Digits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "shared-YYYYMMDD-HHMMSS.txt" or "shared-YYYYMMDD-HHMMSS-N.txt".
bool IsOlderShareName(std::string_view name) {
    constexpr std::string_view prefix = "shared-", suffix = ".txt";
    // The 15 is the stamp's length: 8 digits, a dash and 6 digits. The shortest match is thus 7 +
    // 15 + 4 = 26 characters, which keeps the fixed offsets below inside the stamp. "shared.txt"
    // is too short, so the clean-up leaves the current share alone.
    if (name.size() < prefix.size() + 15 + suffix.size() || !name.starts_with(prefix) ||
        !name.ends_with(suffix))
        return false;
    const std::string_view stamp = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    if (!Digits(stamp.substr(0, 8)) || stamp[8] != '-' || !Digits(stamp.substr(9, 6))) return false;
    const std::string_view rest = stamp.substr(15);
    return rest.empty() || (rest[0] == '-' && Digits(rest.substr(1)));
}

// Earlier builds saved each share beside the others; they go when the next share is saved, so that
// the folder keeps one shared text.
void RemoveOlderShares(const std::filesystem::path& folder) {
    std::error_code ec;
    // Opening and advancing both report through ec, so a folder that cannot be read ends the loop
    // instead of throwing.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code kind;
        // A separate error code lets the loop go on past a file that cannot be examined or
        // removed.
        if (it->is_regular_file(kind) && IsOlderShareName(it->path().filename().string()))
            std::filesystem::remove(it->path(), kind);
    }
}

}  // namespace

// The clipboard and the file are tried independently, so the text can still reach one when the
// other fails.
ShareResult SdlShare::ShareText(const std::string& text) {
    ShareResult result;
    result.copiedToClipboard = SDL_SetClipboardText(text.c_str()) == 0;

    const std::filesystem::path path = std::filesystem::path(dataPath_) / FileName;
    std::string problem;
    try {
        WriteFileAtomically(path, text);
        result.filePath = path.string();
        // An exception from the write skips this, so older shares stay until a new one is saved.
        RemoveOlderShares(dataPath_);
    } catch (const std::runtime_error& error) {
        problem = error.what();
    }

    if (!result.filePath.empty()) {
        result.message = std::string("Shared text ") +
                         (result.copiedToClipboard ? "copied to the clipboard and " : "") + "saved to " +
                         result.filePath + " (replacing the previous share)";
    } else {
        result.message = std::string("Shared text ") +
                         (result.copiedToClipboard ? "copied to the clipboard; " : "") +
                         "could not be saved: " + problem;
    }
    std::printf("%s\n", result.message.c_str());
    return result;
}

}  // namespace Engine
