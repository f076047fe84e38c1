// Temporary file, fsync, rename, fsync of the folder.
#include "engine/core/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <system_error>

#if __has_include(<unistd.h>)
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>
// Replaces a file by filling a temporary one in the same folder and renaming it over the target,
// because a rename cannot cross filesystems. WriteFileAtomically runs the steps in order; a
// failure once the temporary exists deletes it and then throws through Fail. With POSIX files the
// data and the folder are synced and names carry the process id, which lets RemoveStaleTemporaries
// recognise leftovers. Elsewhere the stream is only flushed, and folder sync and cleanup do
// nothing.
#define STACKFOLD_HAS_POSIX_FILES 1
#else
#include <cstdio>
#endif

namespace Engine {
namespace {

// Unique per process and per write, so two writers (two processes, or two threads) never share one.
std::filesystem::path TemporaryBeside(const std::filesystem::path& path) {
    static std::atomic<unsigned long> counter{0};
    std::filesystem::path temporary = path;
#ifdef STACKFOLD_HAS_POSIX_FILES
    // The first save of game.json by process 412 writes game.json.tmp-412-0;
    // RemoveStaleTemporaries relies on the process id coming right after the prefix.
    temporary += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
#else
    temporary += ".tmp-" + std::to_string(counter++);
#endif
    return temporary;
}

[[noreturn]] void Fail(const std::filesystem::path& path, const std::string& what, int error) {
    throw std::runtime_error(path.string() + ": cannot be written (" + what + ": " + std::strerror(error) +
                             ")");
}

#ifdef STACKFOLD_HAS_POSIX_FILES
void WriteAndSync(const std::filesystem::path& path, const std::filesystem::path& temporary,
                  std::string_view text) {
    // O_EXCL makes the open fail when the name already exists, rather than write into a file
    // someone else made.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) Fail(path, "creating " + temporary.filename().string(), errno);
    std::size_t done = 0;
    while (done < text.size()) {
        // A write may take only part of the text: if 4096 of 10000 bytes go through, the next
        // round starts at byte 4096.
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        // A signal arrived before anything was written, so the same piece is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // Kept before close and unlink, which can overwrite errno. A return of 0 sets no
            // errno, so EIO stands in.
            const int error = n < 0 ? errno : EIO;
            ::close(fd);
            ::unlink(temporary.c_str());
            Fail(path, "writing", error);
        }
        done += static_cast<std::size_t>(n);
    }
    // Without this a crash right after the rename can leave an empty file behind.
    if (::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        ::unlink(temporary.c_str());
        Fail(path, "flushing", error);
    }
    // Some filesystems report a failed write only at close, so the target must not be replaced
    // before this succeeds.
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        Fail(path, "closing", error);
    }
}

void SyncFolder(const std::filesystem::path& folder) {
    // A bare file name has an empty parent path, which means the current folder.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;  // the file is in place; only its durability across a power cut is weaker
    ::fsync(fd);
    ::close(fd);
}
#else
void WriteAndSync(const std::filesystem::path& path, const std::filesystem::path& temporary,
                  std::string_view text) {
    std::FILE* file = std::fopen(temporary.string().c_str(), "wb");
    if (!file) Fail(path, "creating " + temporary.filename().string(), errno);
    const bool written =
        std::fwrite(text.data(), 1, text.size(), file) == text.size() && std::fflush(file) == 0;
    const int error = errno;
    // fclose comes first in the test so that the stream is closed even when writing failed.
    if (std::fclose(file) != 0 || !written) {
        std::remove(temporary.string().c_str());
        Fail(path, "writing", error);
    }
}
void SyncFolder(const std::filesystem::path&) {}
#endif

}  // namespace

void WriteFileAtomically(const std::filesystem::path& path, std::string_view text) {
    const std::filesystem::path folder = path.parent_path();
    if (!folder.empty()) {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error) Fail(path, "creating its folder", error.value());
    }
    const std::filesystem::path temporary = TemporaryBeside(path);
    WriteAndSync(path, temporary, text);
    std::error_code error;
    // On POSIX this swaps the name in one step: a reader opens either the old file or the complete
    // new one.
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        Fail(path, "replacing it", error.value());
    }
    SyncFolder(folder);
}

void RemoveStaleTemporaries(const std::filesystem::path& path) {
#ifdef STACKFOLD_HAS_POSIX_FILES
    const std::string prefix = path.filename().string() + ".tmp-";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(path.parent_path(), error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix)) continue;
        // Parsing stops at the second dash, so "412-0" gives 412.
        const long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
        // Signal 0 delivers nothing and only tests whether the process exists. Only ESRCH proves
        // it gone; EPERM means it runs under another user, so its file stays.
        if (pid <= 0 || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)) {
            std::error_code ignored;
            std::filesystem::remove(entry.path(), ignored);
        }
    }
#else
    (void)path;
#endif
}

}  // namespace Engine
