// File handling of the progress file: reading, atomic replacement and keeping unreadable files.
#include "utility/PlayerProgressHelper.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/log/Debug.h"

#if __has_include(<unistd.h>)
#include <unistd.h>
#define STACKFOLD_HAS_FSYNC 1
#endif

namespace Utility {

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
    if (!std::filesystem::exists(path, error)) return {};
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path.string() + ": cannot open the progress file for reading");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void PlayerProgressHelper::WriteFileAtomically(const std::filesystem::path& path, const std::string& text) {
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    std::filesystem::path temporary = path;
    temporary += ".tmp";

    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr)
        throw std::runtime_error(temporary.string() +
                                 ": cannot write the progress file: " + std::strerror(errno));
    bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size() && std::fflush(file) == 0;
#ifdef STACKFOLD_HAS_FSYNC
    // Without this a crash right after the rename can leave an empty file behind.
    written = written && ::fsync(::fileno(file)) == 0;
#endif
    const int writeErrno = errno;
    written = std::fclose(file) == 0 && written;
    if (!written) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw std::runtime_error(temporary.string() +
                                 ": cannot write the progress file: " + std::strerror(writeErrno));
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw std::filesystem::filesystem_error("cannot replace the progress file", temporary, path, error);
    }
}

std::filesystem::path PlayerProgressHelper::KeepAside(const std::filesystem::path& path) {
    for (int n = 1;; ++n) {
        std::filesystem::path backup = path;
        backup += ".bad-" + std::to_string(n);
        if (std::filesystem::exists(backup)) continue;
        std::filesystem::rename(path, backup);
        return backup;
    }
}

void PlayerProgressHelper::ReportUnreadable(const std::filesystem::path& path,
                                            const std::filesystem::path& backup, const std::string& problem) {
    Engine::Debug::LogError("The progress file " + path.string() + " could not be read (" + problem +
                            "); it was kept as " + backup.string() + " and a new progress was started.");
}

}  // namespace Utility
