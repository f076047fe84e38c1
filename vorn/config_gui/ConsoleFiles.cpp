// Paths, name checks and whole-file input and output of the console's files.
#include "vorn/config_gui/ConsoleFiles.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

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

std::string ConsoleFiles::SavePath(const std::filesystem::path& root) {
    return root.string() + "/" + DataFolderName + "/SAVE/";
}

std::string ConsoleFiles::SavePathDefault(const std::filesystem::path& root) {
    return root.string() + "/" + DataFolderName + "/DEFAULT/";
}

void ConsoleFiles::CreateFolders(const std::filesystem::path& root) {
    std::filesystem::create_directories(SaveFolder(root));
    std::filesystem::create_directories(DefaultFolder(root));
}

void ConsoleFiles::RequirePlainFileName(const std::string& name, const std::string& what) {
    bool plain = !name.empty() && name != "." && name.find("..") == std::string::npos;
    for (unsigned char c : name)
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7F) plain = false;
    if (!plain)
        throw std::invalid_argument(what + " '" + name +
                                    "' cannot be part of a console file name: it must be non-empty and "
                                    "hold no '/', '\\', '..' or control characters");
}

std::string ConsoleFiles::ValueFileName(const std::string& fieldName, const std::string& assetName) {
    RequirePlainFileName(fieldName, "The field name");
    RequirePlainFileName(assetName, "The configuration asset name");
    return "GUI_" + fieldName + "_" + assetName;
}

void ConsoleFiles::DeleteAll(const std::filesystem::path& root) {
    std::error_code ignored;
    std::filesystem::remove(SaveFlagFile(root), ignored);
    std::filesystem::remove_all(DataFolder(root), ignored);
}

std::optional<std::string> ConsoleFiles::ReadWhole(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void ConsoleFiles::WriteReplacing(const std::filesystem::path& file, const std::string& text) {
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    std::filesystem::path temporary = file;
    temporary += ".writing";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.close();
        if (!out) throw std::runtime_error(file.string() + ": cannot be written");
    }
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        throw std::runtime_error(file.string() + ": cannot be replaced");
    }
}

}  // namespace VornExtensions::ConfigGUI
