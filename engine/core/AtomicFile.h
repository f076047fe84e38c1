// Whole-file replacement that never leaves a half-written file: the text goes to a temporary file
// of a name no other writer uses, is flushed to disk, renamed over the target, and the folder is
// flushed so that the rename itself survives a crash.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

// Creates the folder when missing. Throws std::runtime_error naming the file and the reason when
// anything fails; the previous file is then left as it was and no temporary file stays behind.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view text);

// Removes the temporary files beside path that writers which no longer run left behind (a process
// killed in the middle of a save). Those of running writers are left alone; failures are ignored.
void RemoveStaleTemporaries(const std::filesystem::path& path);

}  // namespace Engine
