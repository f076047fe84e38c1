// The whole captured log, oldest first, and its file "/GUICONFIG_LOG": {"Logs":[E1,E2,...]} on one
// line. A new entry is appended in place (the closing "]}" becomes ",E]}"), so a message costs the
// same however long the log is; the file is rewritten whole only at start or when it was changed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "vorn/config_gui/log/Log.h"

namespace VornExtensions::ConfigGUI {

class LogSave {
public:
    static constexpr const char* fileName = "GUICONFIG_LOG";

    std::vector<Log> Logs;

    // The file is folder + "/GUICONFIG_LOG".
    explicit LogSave(const std::filesystem::path& folder);

    // Reads the file: missing, nothing changes; empty, it gets the current log; otherwise its
    // entries replace Logs. A file that is not a log is moved aside to "GUICONFIG_LOG.unreadable"
    // (and Restore returns a warning for the engine log) so that it is never silently lost.
    std::string Restore();
    // Writes the whole log, replacing the file.
    void SaveLog();
    // Appends the entry to Logs and to the file.
    void Add(Log log);

    const std::filesystem::path& FilePath() const { return path; }
    std::string ToJson() const;

private:
    bool AppendInPlace(const std::string& entryJson);

    std::filesystem::path path;
    std::uintmax_t writtenSize = 0;  // the file's size after our last write; 0: unknown
};

}  // namespace VornExtensions::ConfigGUI
