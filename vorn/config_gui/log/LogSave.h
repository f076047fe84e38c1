// The captured log, oldest first, and its file "/GUICONFIG_LOG": {"Logs":[E1,E2,...]} on one line.
// A new entry is appended in place (the closing "]}" becomes ",E]}"), so a message costs the same
// however long the log is. The log is bounded as a device needs: past MaxEntries entries or
// MaxBytes bytes the oldest quarter is dropped and the file rewritten once. A start reads at most
// the newest KeptBytes of a file beyond the bounds (what a cut keeps) and leaves a readable file
// within them as it is; a file in the written form is read without a JSON tree (WrittenLog.h).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "vorn/config_gui/log/Log.h"

namespace VornExtensions::ConfigGUI {

class LogSave {
public:
    static constexpr const char* fileName = "GUICONFIG_LOG";
    static constexpr std::size_t MaxEntries = 5000;
    static constexpr std::uintmax_t MaxBytes = 1024 * 1024;
    // What dropping the oldest keeps: the newest three quarters of either bound.
    static constexpr std::size_t KeptEntries = MaxEntries * 3 / 4;
    static constexpr std::uintmax_t KeptBytes = MaxBytes * 3 / 4;

    std::vector<Log> Logs;

    // The file is folder + "/GUICONFIG_LOG".
    explicit LogSave(const std::filesystem::path& folder);

    // Reads the file: missing, nothing changes; empty, it gets the current log; otherwise its
    // entries (the newest, within the bounds) replace Logs. A file that is not a log is moved aside
    // to "GUICONFIG_LOG.unreadable" (and Restore returns a warning for the engine log) so that it
    // is never silently lost.
    std::string Restore();
    // Writes the file when Restore left none, or left one beyond the bounds; a readable file within
    // them stays untouched. Called right after Restore.
    void SaveIfNeeded();
    // Writes the whole log, replacing the file.
    void SaveLog();
    // Appends the entry to Logs and to the file.
    void Add(Log log);

    const std::filesystem::path& FilePath() const { return path; }
    // The entries of a log file's text; nothing when it is not a log.
    static std::optional<std::vector<Log>> Parse(const std::string& text);
    // The same through a JSON tree, for any spelling of the JSON: Parse's way for texts that are
    // not in the written form.
    static std::optional<std::vector<Log>> ParseAnyJson(const std::string& text);
    std::string ToJson() const;

private:
    bool AppendInPlace(const std::string& entryJson);
    void DropOldest();
    void KeepNewestWritten(const std::string& text, const std::vector<std::size_t>& ends);

    std::filesystem::path path;
    // The log file kept open for appending; a copy starts closed and opens the file when it appends.
    struct OpenFile {
        int fd = -1;
        OpenFile() = default;
        OpenFile(const OpenFile&) {}
        OpenFile& operator=(const OpenFile&) {
            Close();
            return *this;
        }
        ~OpenFile();
        void Close();
    };

    std::uintmax_t writtenSize = 0;  // the file's size after our last write (or read); 0: unknown
    OpenFile file;
    bool fileIsCurrent = false;  // the file holds exactly Logs
    std::string nextFile;        // what SaveIfNeeded writes, when Restore already has the text
};

}  // namespace VornExtensions::ConfigGUI
