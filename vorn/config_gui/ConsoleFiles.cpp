// Paths, name checks and whole-file input and output of the console's files.
#include "vorn/config_gui/ConsoleFiles.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "engine/core/AtomicFile.h"

namespace VornExtensions::ConfigGUI {

// Lays out the console's files under a root folder and reads, writes and deletes them. Values
// belong in the SAVE and DEFAULT folders inside the data folder, while the save flag lies beside
// that folder, so DeleteAll has to remove both. ValueFileName checks names before they become part
// of a path.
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

// Ends with a slash, so a file name can be appended directly.
std::string ConsoleFiles::SavePath(const std::filesystem::path& root) {
    return root.string() + "/" + DataFolderName + "/SAVE/";
}

std::string ConsoleFiles::SavePathDefault(const std::filesystem::path& root) {
    return root.string() + "/" + DataFolderName + "/DEFAULT/";
}

// Missing parent folders are created too, and existing folders are left alone, so repeated calls
// do no harm; a failure throws.
void ConsoleFiles::CreateFolders(const std::filesystem::path& root) {
    std::filesystem::create_directories(SaveFolder(root));
    std::filesystem::create_directories(DefaultFolder(root));
}

void ConsoleFiles::RequirePlainFileName(const std::string& name, const std::string& what) {
    // Two dots in a row are refused anywhere, so "a..b" fails while "a.b" passes.
    bool plain = !name.empty() && name != "." && name.find("..") == std::string::npos &&
                 name.size() <= MaxFileNameBytes;
    // Read as unsigned, the bytes of non-ASCII UTF-8 letters are 0x80 or more and pass; as
    // negative chars they would count as control characters.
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
    // Checked again because joining adds five bytes: "FlipDuration" and "Gameplay" give the 25
    // bytes of "GUI_FlipDuration_Gameplay", and two parts within the limit can exceed it together.
    RequirePlainFileName(name, "The value file name");
    return name;
}

void ConsoleFiles::DeleteAll(const std::filesystem::path& root) {
    // The error_code overloads do not throw on file errors, so a failure at the flag file still
    // lets the folder be removed, and the caller is not told.
    std::error_code ignored;
    std::filesystem::remove(SaveFlagFile(root), ignored);
    std::filesystem::remove_all(DataFolder(root), ignored);
}

std::optional<std::string> ConsoleFiles::ReadWhole(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened gives nullopt, an empty one an empty string, so callers can
    // tell them apart.
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void ConsoleFiles::WriteReplacing(const std::filesystem::path& file, const std::string& text) {
    Engine::WriteFileAtomically(file, text);
}

}  // namespace VornExtensions::ConfigGUI
