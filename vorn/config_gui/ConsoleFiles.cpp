// Paths, name checks and whole-file input and output of the console's files.
#include "vorn/config_gui/ConsoleFiles.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "engine/core/AtomicFile.h"
#include "engine/log/Debug.h"

namespace VornExtensions::ConfigGUI {

std::filesystem::path ConsoleFiles::DataFolder(const std::filesystem::path& root) {
    return root / DataFolderName;
}
std::filesystem::path ConsoleFiles::SaveFolder(const std::filesystem::path& root) {
    return DataFolder(root) / "SAVE";
}
std::filesystem::path ConsoleFiles::DefaultFolder(const std::filesystem::path& root) {
    return DataFolder(root) / "DEFAULT";
}
std::filesystem::path ConsoleFiles::SaveFlagFile(const std::filesystem::path& root) {
    return root / SaveFlagName;
}

// Returned as text ending in '/', since callers append the file name directly: root "/data" and
// GUI_Speed_Gameplay give /data/GUI_CONFIG_DATA/SAVE/GUI_Speed_Gameplay.
std::string ConsoleFiles::SavePath(const std::filesystem::path& root) {
    return root.string() + "/" + DataFolderName + "/SAVE/";
}

std::string ConsoleFiles::SavePathDefault(const std::filesystem::path& root) {
    return root.string() + "/" + DataFolderName + "/DEFAULT/";
}

void ConsoleFiles::CreateFolders(const std::filesystem::path& root) {
    // Missing parents are made too and existing folders are accepted, so this can run at each
    // start. A failure throws.
    std::filesystem::create_directories(SaveFolder(root));
    std::filesystem::create_directories(DefaultFolder(root));
}

void ConsoleFiles::RequirePlainFileName(const std::string& name, const std::string& what) {
    // The ".." test looks anywhere in the name, so "a..b" is refused while "a.b" passes.
    bool plain = !name.empty() && name != "." && name.find("..") == std::string::npos &&
                 name.size() <= MaxFileNameBytes;
    // Read as unsigned, so the bytes of UTF-8 letters (0x80 and up) pass; as negative signed
    // values they would fall below 0x20.
    for (unsigned char c : name)
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7F) plain = false;
    if (!plain)
        throw std::invalid_argument(what + " '" + name +
                                    "' cannot be part of a console file name: it must be non-empty, at "
                                    "most " +
                                    std::to_string(MaxFileNameBytes) +
                                    " bytes long and hold no '/', '\\', '..' or control characters");
}

std::string ConsoleFiles::ValueFileName(const std::string& fieldName, const std::string& assetName) {
    RequirePlainFileName(fieldName, "The field name");
    RequirePlainFileName(assetName, "The configuration asset name");
    std::string name = "GUI_" + fieldName + "_" + assetName;
    // Two parts can each fit while the whole does not: 120 and 100 bytes with "GUI_" and "_" make
    // 225, over the limit of 200.
    RequirePlainFileName(name, "The value file name");
    return name;
}

std::filesystem::path ConsoleFiles::SetAsideUnlessPlainFile(const std::filesystem::path& file) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    // A missing file, a regular file, a link to a regular file and a status that cannot be read
    // all end here with nothing moved.
    if (error || !std::filesystem::exists(status) || std::filesystem::is_regular_file(status)) return {};
    for (int n = 1; n < 1000; ++n) {
        std::filesystem::path aside = file;
        aside += ".bad-" + std::to_string(n);
        // symlink_status looks at the link itself, so a name held by a dangling link also counts
        // as taken.
        if (std::filesystem::exists(std::filesystem::symlink_status(aside, error))) continue;
        std::filesystem::rename(file, aside, error);
        // One failed rename ends the search, and error still holds the reason for the message
        // below.
        if (error) break;
        Engine::Debug::LogWarning("The console file " + file.string() +
                                  " was not a plain file; it was kept as " + aside.string() +
                                  " and the value starts afresh");
        return aside;
    }
    Engine::Debug::LogError("The console file " + file.string() +
                            " is not a plain file and cannot be set aside" +
                            (error ? ": " + error.message() : std::string()));
    return {};
}

void ConsoleFiles::DeleteAll(const std::filesystem::path& root) {
    std::error_code ignored;
    std::filesystem::remove(SaveFlagFile(root), ignored);
    std::filesystem::remove_all(DataFolder(root), ignored);
}

std::optional<std::string> ConsoleFiles::ReadWhole(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    // An empty file gives an empty string, not nullopt; ReadSaveFlag treats the two differently.
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void ConsoleFiles::WriteReplacing(const std::filesystem::path& file, const std::string& text) {
    Engine::WriteFileAtomically(file, text);
}

}  // namespace VornExtensions::ConfigGUI
