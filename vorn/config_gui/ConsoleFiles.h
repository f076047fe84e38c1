// Where the console keeps its state in the persistent data folder: the flag file "/GUICONFIG_SAVE",
// the saved and first-seen default value files under "/GUI_CONFIG_DATA/", and the whole-file reads
// and replacing writes they all use. Value file names are checked so they cannot leave their folder.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace VornExtensions::ConfigGUI {

struct ConsoleFiles {
    static constexpr const char* DataFolderName = "GUI_CONFIG_DATA";
    static constexpr const char* SaveFlagName = "GUICONFIG_SAVE";
    static constexpr std::size_t MaxFileNameBytes = 200;

    static std::filesystem::path DataFolder(const std::filesystem::path& root);
    static std::filesystem::path SaveFolder(const std::filesystem::path& root);
    static std::filesystem::path DefaultFolder(const std::filesystem::path& root);
    static std::filesystem::path SaveFlagFile(const std::filesystem::path& root);
    // root + "/GUI_CONFIG_DATA/SAVE/" and root + "/GUI_CONFIG_DATA/DEFAULT/", with the separator.
    static std::string SavePath(const std::filesystem::path& root);
    static std::string SavePathDefault(const std::filesystem::path& root);
    static void CreateFolders(const std::filesystem::path& root);

    // "GUI_" + field + "_" + asset. Throws std::invalid_argument when either name is empty or holds
    // a path separator, "..", or a control character, or when the file name would be too long.
    static std::string ValueFileName(const std::string& fieldName, const std::string& assetName);
    // Throws std::invalid_argument unless the name is a plain file name the file system takes
    // (at most MaxFileNameBytes bytes, room left for the temporary name beside it).
    static void RequirePlainFileName(const std::string& name, const std::string& what);

    // When something other than a plain file (a folder, a socket) is where a console file belongs,
    // renames it to the first free "<name>.bad-N" beside it, with a warning, so that the file can be
    // written again. Returns the new name, empty when nothing was set aside. A rename that fails is
    // logged as an error and the thing stays.
    static std::filesystem::path SetAsideUnlessPlainFile(const std::filesystem::path& file);

    // Removes the flag file and both value folders (the developer reset).
    static void DeleteAll(const std::filesystem::path& root);

    // The whole file, or nothing when it does not exist or cannot be read.
    static std::optional<std::string> ReadWhole(const std::filesystem::path& file);
    // Replaces the file with the text atomically (a temporary file flushed to disk, then renamed
    // over it), creating its folder when missing. Throws std::runtime_error naming the file when it
    // cannot be written; the previous file is then kept.
    static void WriteReplacing(const std::filesystem::path& file, const std::string& text);
};

}  // namespace VornExtensions::ConfigGUI
