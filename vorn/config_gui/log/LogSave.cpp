// Restoring, rewriting and appending the log file.
#include "vorn/config_gui/log/LogSave.h"

#include <fstream>
#include <system_error>

#include "vorn/config_gui/ConsoleFiles.h"

namespace VornExtensions::ConfigGUI {

namespace {
constexpr const char* kHead = "{\"Logs\":[";
constexpr const char* kTail = "]}";
}  // namespace

LogSave::LogSave(const std::filesystem::path& folder) : path(folder / fileName) {}

std::string LogSave::ToJson() const {
    std::string text = kHead;
    for (size_t i = 0; i < Logs.size(); ++i) {
        if (i > 0) text += ',';
        text += Logs[i].ToJson();
    }
    return text + kTail;
}

std::string LogSave::Restore() {
    const std::optional<std::string> text = ConsoleFiles::ReadWhole(path);
    if (!text) return {};
    if (text->empty()) {
        SaveLog();
        return {};
    }
    const nlohmann::json json = nlohmann::json::parse(*text, nullptr, /*allow_exceptions*/ false);
    std::vector<Log> restored;
    bool readable = json.is_object();
    if (readable) {
        auto logs = json.find("Logs");
        if (logs != json.end() && !logs->is_array()) readable = false;
        if (readable && logs != json.end())
            for (const auto& entry : *logs) {
                std::optional<Log> log = Log::FromJson(entry);
                if (!log) {
                    readable = false;
                    break;
                }
                restored.push_back(std::move(*log));
            }
    }
    if (!readable) {
        std::filesystem::path aside = path;
        aside += ".unreadable";
        std::error_code error;
        std::filesystem::rename(path, aside, error);
        writtenSize = 0;
        return "The captured log " + path.string() + " could not be read; it was kept as " + aside.string() +
               " and a new log was started";
    }
    Logs = std::move(restored);
    writtenSize = 0;
    return {};
}

void LogSave::SaveLog() {
    const std::string text = ToJson();
    ConsoleFiles::WriteReplacing(path, text);
    writtenSize = text.size();
}

void LogSave::Add(Log log) {
    Logs.push_back(std::move(log));
    if (!AppendInPlace(Logs.back().ToJson())) SaveLog();
}

bool LogSave::AppendInPlace(const std::string& entryJson) {
    if (writtenSize < 11) return false;  // not even {"Logs":[]} written by us
    std::error_code error;
    if (std::filesystem::file_size(path, error) != writtenSize || error) return false;
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    if (!file) return false;
    char tail[3] = {};
    file.seekg(static_cast<std::streamoff>(writtenSize - 3));
    if (!file.read(tail, 3) || tail[1] != ']' || tail[2] != '}') return false;
    const bool first = tail[0] == '[';
    const std::string piece = (first ? "" : ",") + entryJson + kTail;
    file.seekp(static_cast<std::streamoff>(writtenSize - 2));
    file.write(piece.data(), static_cast<std::streamsize>(piece.size()));
    file.flush();
    if (!file) {
        writtenSize = 0;  // whatever is there now, the next message rewrites it whole
        return false;
    }
    writtenSize = writtenSize - 2 + piece.size();
    return true;
}

}  // namespace VornExtensions::ConfigGUI
