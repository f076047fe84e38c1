// Restoring, rewriting and appending the log file.
#include "vorn/config_gui/log/LogSave.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <string_view>
#include <system_error>
#include <thread>

#include "engine/core/JsonInput.h"
#include "vorn/config_gui/ConsoleFiles.h"
#include "vorn/config_gui/log/WrittenLog.h"

namespace VornExtensions::ConfigGUI {

namespace {
constexpr const char* Head = "{\"Logs\":[";
constexpr const char* Tail = "]}";

// A file handle closed on a thread of its own when this goes (here, where threads cannot be made).
struct ClosedElsewhere {
    explicit ClosedElsewhere(int handle) : fd(handle) {}
    ClosedElsewhere(const ClosedElsewhere&) = delete;
    ClosedElsewhere& operator=(const ClosedElsewhere&) = delete;
    ~ClosedElsewhere() {
        if (fd < 0) return;
        try {
            std::thread([handle = fd] { ::close(handle); }).detach();
        } catch (const std::system_error&) {
            ::close(fd);
        }
    }
    int fd;
};
}  // namespace

LogSave::LogSave(const std::filesystem::path& folder) : path(folder / fileName) {}

std::string LogSave::ToJson() const {
    std::string text = Head;
    for (size_t i = 0; i < Logs.size(); ++i) {
        if (i > 0) text += ',';
        text += Logs[i].ToJson();
    }
    return text + Tail;
}

namespace {

// The newest part of a file too long to keep: its newest whole entries within its last `bytes`
// bytes, `entries` of them at most (a cut keeps no more, and the rest would be read only to be
// dropped). Our entries begin {"Date": and quotes inside strings are escaped, so that text starts
// an entry wherever it follows a comma. Empty when no entry begins there.
std::optional<std::string> NewestPart(const std::filesystem::path& path, std::uintmax_t size,
                                      std::uintmax_t bytes, std::size_t entries) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    in.seekg(static_cast<std::streamoff>(size - bytes));
    std::string tail(bytes, '\0');
    if (!in.read(tail.data(), static_cast<std::streamsize>(bytes))) return std::nullopt;
    constexpr std::string_view entryStart = ",{\"Date\":";
    std::size_t start = std::string::npos;
    for (std::size_t found = 0, before = std::string::npos; found < entries; ++found) {
        const std::size_t at = tail.rfind(entryStart, before);
        if (at == std::string::npos) break;
        start = at;
        if (at == 0) break;
        before = at - 1;
    }
    if (start == std::string::npos) return std::nullopt;
    return Head + tail.substr(start + 1);
}

}  // namespace

std::string LogSave::Restore() {
    std::error_code sizeError;
    const std::uintmax_t size = std::filesystem::file_size(path, sizeError);
    std::optional<std::string> text;
    bool cut = false;
    if (!sizeError && size > MaxBytes) {
        // No more than a cut keeps: the rest of the file would be read only to be dropped.
        text = NewestPart(path, size, KeptBytes, KeptEntries);
        cut = text.has_value();
    }
    if (!text) text = ConsoleFiles::ReadWhole(path);
    if (!text) return {};
    fileIsCurrent = false;
    if (text->empty()) {
        SaveLog();
        return {};
    }
    std::optional<WrittenLog> written = ReadWrittenLog(*text);
    std::optional<std::vector<Log>> restored =
        written ? std::optional(std::move(written->logs)) : ParseAnyJson(*text);
    if (!restored) {
        std::filesystem::path aside = path;
        aside += ".unreadable";
        std::error_code error;
        std::filesystem::rename(path, aside, error);
        writtenSize = 0;
        return "The captured log " + path.string() + " could not be read; it was kept as " + aside.string() +
               " and a new log was started";
    }
    Logs = std::move(*restored);
    writtenSize = cut ? 0 : text->size();
    fileIsCurrent = !cut;
    // A cut file is rewritten with whole entries; one with too many entries loses the oldest.
    if (cut || Logs.size() > MaxEntries || text->size() > MaxBytes) {
        if (written)
            KeepNewestWritten(*text, written->ends);
        else
            DropOldest();
    }
    return {};
}

// DropOldest for entries still in their written text: the sizes are the texts' own, and the kept
// entries' text is already the file's next content.
void LogSave::KeepNewestWritten(const std::string& text, const std::vector<std::size_t>& ends) {
    std::size_t keep = 0;
    std::uintmax_t bytes = 0;
    const std::size_t head = std::char_traits<char>::length(Head);
    auto startOf = [&](std::size_t i) { return i == 0 ? head : ends[i - 1] + 1; };
    while (keep < ends.size() && keep < KeptEntries) {
        const std::size_t i = ends.size() - 1 - keep;
        const std::uintmax_t next = ends[i] - startOf(i) + 1;
        if (bytes + next > KeptBytes) break;
        bytes += next;
        ++keep;
    }
    const std::size_t first = ends.size() - keep;
    Logs.erase(Logs.begin(), Logs.begin() + static_cast<std::ptrdiff_t>(first));
    nextFile = keep == 0 ? std::string(Head) + Tail
                         : Head + text.substr(startOf(first), ends.back() - startOf(first)) + Tail;
    fileIsCurrent = false;
}

std::optional<std::vector<Log>> LogSave::Parse(const std::string& text) {
    if (std::optional<WrittenLog> written = ReadWrittenLog(text)) return std::move(written->logs);
    return ParseAnyJson(text);
}

std::optional<std::vector<Log>> LogSave::ParseAnyJson(const std::string& text) {
    const nlohmann::json json = Engine::JsonInput::ParseOrDiscard(text);
    if (!json.is_object()) return std::nullopt;
    std::vector<Log> logs;
    auto entries = json.find("Logs");
    if (entries == json.end()) return logs;
    if (!entries->is_array()) return std::nullopt;
    for (const auto& entry : *entries) {
        std::optional<Log> log = Log::FromJson(entry);
        if (!log) return std::nullopt;
        logs.push_back(std::move(*log));
    }
    return logs;
}

void LogSave::SaveIfNeeded() {
    if (fileIsCurrent) return;
    if (nextFile.empty()) return SaveLog();
    // The file replaced here is beyond the bounds, megabytes perhaps, and the system frees its pages
    // as the last handle to it goes: 2 ms and more of the start for an 11 MB file. A handle kept
    // over the replacement and closed on another thread does that beside the start.
    const ClosedElsewhere replaced(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    ConsoleFiles::WriteReplacing(path, nextFile);
    writtenSize = nextFile.size();
    fileIsCurrent = true;
    nextFile.clear();
    nextFile.shrink_to_fit();
}

void LogSave::SaveLog() {
    nextFile.clear();
    const std::string text = ToJson();
    ConsoleFiles::WriteReplacing(path, text);
    writtenSize = text.size();
    fileIsCurrent = true;
}

void LogSave::Add(Log log) {
    Logs.push_back(std::move(log));
    const std::string entry = Logs.back().ToJson();
    if (Logs.size() > MaxEntries || writtenSize + entry.size() + 1 > MaxBytes) {
        DropOldest();
        SaveLog();
        return;
    }
    if (!AppendInPlace(entry)) SaveLog();
}

// Keeps the newest three quarters of the bounds, so the next rewrite is thousands of messages away.
void LogSave::DropOldest() {
    std::size_t keep = 0;
    std::uintmax_t bytes = 0;
    while (keep < Logs.size() && keep < KeptEntries) {
        const std::uintmax_t next = Logs[Logs.size() - 1 - keep].ToJson().size() + 1;
        if (bytes + next > KeptBytes) break;
        bytes += next;
        ++keep;
    }
    Logs.erase(Logs.begin(), Logs.end() - static_cast<std::ptrdiff_t>(keep));
    fileIsCurrent = false;
}

LogSave::OpenFile::~OpenFile() {
    Close();
}

void LogSave::OpenFile::Close() {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

// The file stays open between messages: a message costs a status of the name and of the open file
// (still the same file, of the size we left it), a read of its last three bytes and one write.
bool LogSave::AppendInPlace(const std::string& entryJson) {
    if (writtenSize < 11) return false;  // not even {"Logs":[]} written by us
    struct stat named {
    }, opened{};
    if (::stat(path.c_str(), &named) != 0 || static_cast<std::uintmax_t>(named.st_size) != writtenSize) {
        file.Close();
        return false;
    }
    if (file.fd >= 0 &&
        (::fstat(file.fd, &opened) != 0 || opened.st_ino != named.st_ino || opened.st_dev != named.st_dev))
        file.Close();
    if (file.fd < 0) file.fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (file.fd < 0) return false;
    char tail[3] = {};
    if (::pread(file.fd, tail, 3, static_cast<off_t>(writtenSize - 3)) != 3 || tail[1] != ']' ||
        tail[2] != '}')
        return false;
    const bool first = tail[0] == '[';
    const std::string piece = (first ? "" : ",") + entryJson + Tail;
    if (::pwrite(file.fd, piece.data(), piece.size(), static_cast<off_t>(writtenSize - 2)) !=
        static_cast<ssize_t>(piece.size())) {
        writtenSize = 0;  // whatever is there now, the next message rewrites it whole
        file.Close();
        return false;
    }
    writtenSize = writtenSize - 2 + piece.size();
    return true;
}

}  // namespace VornExtensions::ConfigGUI
