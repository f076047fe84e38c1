// Reading the upload settings.
#include "vorn/config_gui/networking/HttpsLogSenderSettings.h"

#include <sys/stat.h>

#include <filesystem>

#include "configuration/JsonField.h"
#include "engine/core/Resources.h"

namespace VornExtensions::ConfigGUI::Networking {

std::optional<HttpsLogSenderSettings> HttpsLogSenderSettings::Load() {
    if (!Engine::Resources::Exists(SETTING_RESOURCES_PATH)) return std::nullopt;
    const nlohmann::json json = Engine::Resources::LoadJson(SETTING_RESOURCES_PATH);
    const Stackfold::JsonField object(json, Engine::Resources::PathOf(SETTING_RESOURCES_PATH).string());
    // Refuses a file whose top level is, say, an array before any field is looked up in it.
    if (!json.is_object()) object.Fail("an object");
    HttpsLogSenderSettings settings;
    object.Read("Enabled", settings.Enabled);
    object.Read("ServerAddress", settings.ServerAddress);
    object.Read("GameGUID", settings.GameGUID);
    return settings;
}

// Keeps the last successful Load in a function static, together with the path, size and
// modification time it belongs to.
std::optional<HttpsLogSenderSettings> HttpsLogSenderSettings::Current() {
    struct Seen {
        std::filesystem::path path;
        off_t size = 0;
        timespec time{};
        std::optional<HttpsLogSenderSettings> settings;
        bool valid = false;
    };
    static Seen seen;
    const std::filesystem::path path = Engine::Resources::PathOf(SETTING_RESOURCES_PATH);
    struct stat status {};
    // With no file status there is nothing to compare, so the cache is dropped and Load decides; a
    // file that comes back is parsed again even if its size and time are the old ones.
    if (::stat(path.c_str(), &status) != 0) {
        seen.valid = false;
        return Load();
    }
    if (seen.valid && seen.path == path && seen.size == status.st_size &&
        seen.time.tv_sec == status.st_mtim.tv_sec && seen.time.tv_nsec == status.st_mtim.tv_nsec)
        return seen.settings;
    // Cleared before Load and set again last, so a throw leaves nothing to reuse and the next call
    // retries. The status was taken before the read: a file rewritten in between is stored under
    // its older time and read again at the next call.
    seen.valid = false;
    seen.settings = Load();  // throws for unusable settings: not remembered
    seen.path = path;
    seen.size = status.st_size;
    seen.time = status.st_mtim;
    seen.valid = true;
    return seen.settings;
}

}  // namespace VornExtensions::ConfigGUI::Networking
