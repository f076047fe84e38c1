// File handling of the progress file: reading, keeping unreadable files and reporting.
#include "utility/PlayerProgressHelper.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/log/Debug.h"

namespace Utility {

// Looks after the progress file on disk, while the header's templates turn its text into a record
// and back. ReadPlayerProgress asks ReadFileText for the bytes first, and a blank result leads
// straight to a new record. Text that does not decode goes through KeepAside before the new record
// is saved; in the other order the save would replace the only copy. Trouble with the existing
// file is thrown as ProgressFileError, whereas the two Report functions only log.
std::filesystem::path PlayerProgressHelper::SaveFilePath(const std::filesystem::path& folder) {
    return folder / FileName;
}

std::filesystem::path PlayerProgressHelper::SaveFilePath() {
    return SaveFilePath(DefaultFolder());
}

std::filesystem::path PlayerProgressHelper::DefaultFolder() {
    return Engine::Application::PersistentDataPath();
}

std::string PlayerProgressHelper::ReadFileText(const std::filesystem::path& path) {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    // Tested before the error code, because a missing file may set that too; the other way round,
    // a first start would throw instead of giving empty text.
    if (status.type() == std::filesystem::file_type::not_found) return {};
    if (error)
        throw ProgressFileError(path.string() +
                                ": the progress file cannot be looked at: " + error.message());
    // The status follows symbolic links, so a link to a regular file passes and a folder stops
    // here.
    if (status.type() != std::filesystem::file_type::regular)
        throw ProgressFileError(path.string() +
                                ": the progress file is not a plain file (move it away to start afresh)");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ProgressFileError(path.string() + ": the progress file cannot be opened for reading");
    std::ostringstream text;
    // An empty file inserts nothing and sets the fail bit on text, not on in, so the result is an
    // empty string like that of a missing file.
    text << in.rdbuf();
    if (in.bad()) throw ProgressFileError(path.string() + ": the progress file cannot be read");
    return text.str();
}

std::string PlayerProgressHelper::WithoutByteOrderMark(std::string text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    return text;
}

bool PlayerProgressHelper::IsBlank(const std::string& text) {
    // Empty text has no such character either, so "" and " \n" both count as blank.
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

std::filesystem::path PlayerProgressHelper::KeepAside(const std::filesystem::path& path) {
    // With .bad-1 and .bad-2 present, the third round renames to .bad-3.
    for (int n = 1;; ++n) {
        std::filesystem::path backup = path;
        backup += ".bad-" + std::to_string(n);
        std::error_code error;
        // exists returns false when it fails, so the error is tested as well; otherwise a failed
        // lookup would pass for a free name.
        if (std::filesystem::exists(backup, error) || error) {
            if (error || n >= 100000)
                throw ProgressFileError(path.string() +
                                        ": the unreadable progress file cannot be kept aside");
            continue;
        }
        // A rename can silently replace an existing target on POSIX systems, which is why a free
        // name is looked for first.
        std::filesystem::rename(path, backup, error);
        if (error)
            throw ProgressFileError(path.string() +
                                    ": the unreadable progress file cannot be kept aside as " +
                                    backup.filename().string() + ": " + error.message());
        return backup;
    }
}

void PlayerProgressHelper::ReportUnreadable(const std::filesystem::path& path,
                                            const std::filesystem::path& backup, const std::string& problem) {
    Engine::Debug::LogError("The progress file " + path.string() + " could not be read (" + problem +
                            "); it was kept as " + backup.string() + " and a new progress was started.");
}

void PlayerProgressHelper::ReportSaveFailure(const std::exception& error) {
    Engine::Debug::LogError(std::string("The progress could not be saved: ") + error.what() +
                            "; the previous file is kept and the next save tries again.");
}

}  // namespace Utility
