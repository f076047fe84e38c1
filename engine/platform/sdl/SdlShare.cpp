// Desktop sharing: clipboard plus a time-stamped file in the data folder.
#include "engine/platform/sdl/SdlShare.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>

namespace Engine {

// Publishes a text by two independent routes, the SDL clipboard and a new file under dataPath_, so
// that either can fail without stopping the other. Each route's outcome goes into the result, and
// the message is then built from those two outcomes.
ShareResult SdlShare::ShareText(const std::string& text) {
    namespace fs = std::filesystem;
    ShareResult result;
    result.copiedToClipboard = SDL_SetClipboardText(text.c_str()) == 0;

    std::error_code ec;
    fs::create_directories(dataPath_, ec);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof(stamp), "%Y%m%d-%H%M%S", &local);
    fs::path path = fs::path(dataPath_) / (std::string("shared-") + stamp + ".txt");
    // A second share within the same second finds its name taken and gets "-2", then "-3", so no
    // earlier file is overwritten.
    for (int n = 2; fs::exists(path, ec); ++n)
        path = fs::path(dataPath_) / (std::string("shared-") + stamp + "-" + std::to_string(n) + ".txt");
    std::ofstream out(path, std::ios::binary);
    out << text;
    out.close();
    // Checked after close(), so an error while flushing also leaves filePath empty.
    if (out) result.filePath = path.string();

    if (!result.filePath.empty()) {
        result.message = std::string("Shared text ") +
                         (result.copiedToClipboard ? "copied to the clipboard and " : "") + "saved to " +
                         result.filePath;
    } else {
        result.message = std::string("Shared text ") +
                         (result.copiedToClipboard ? "copied to the clipboard; " : "") +
                         "could not be saved in " + dataPath_;
    }
    std::printf("%s\n", result.message.c_str());
    return result;
}

}  // namespace Engine
