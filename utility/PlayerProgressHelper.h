// Reads and writes the progress file "vornpp" in the persistent data folder: Base64 of the record's
// compact JSON, one line. Saving replaces the file atomically; an unreadable file is kept aside as
// "vornpp.bad-N" and the player starts afresh rather than the game failing to start. A file that
// cannot even be looked at (a folder in its place, no read permission) stops the start instead:
// the player's progress is never overwritten.
#pragma once

#include <concepts>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "engine/core/AtomicFile.h"

#include "engine/core/JsonInput.h"
#include "utility/Encryptor.h"
#include "utility/PlayerProgress.h"

namespace Utility {

// The progress file cannot be read or set aside, so starting afresh would lose it.
class ProgressFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A record the helper can keep: default construction gives a new player, ToJson gives the stored
// object, ReadJson takes one over the current values (throwing ProgressFormatError when it cannot).
template <class T>
concept ProgressRecord = std::default_initializable<T> && requires(T& record, const nlohmann::json& json) {
    { std::as_const(record).ToJson() } -> std::convertible_to<nlohmann::ordered_json>;
    record.ReadJson(json);
};

class PlayerProgressHelper {
public:
    static constexpr const char* FileName = "vornpp";

    // folder + "/vornpp"; without a folder, the application's persistent data folder.
    static std::filesystem::path SaveFilePath(const std::filesystem::path& folder);
    static std::filesystem::path SaveFilePath();

    // The saved record, or a new player's (saved at once) when the file is missing or empty. A file
    // that holds no readable record (not Base64, not JSON, nested too deep, a bad value) is kept as
    // "vornpp.bad-N", an error is logged and a new player's record is saved and returned. A leading
    // UTF-8 byte-order mark is accepted. Throws ProgressFileError when the file cannot be read or
    // set aside. A failed save of the new record is logged; the record is returned all the same.
    template <ProgressRecord T>
    static std::unique_ptr<T> ReadPlayerProgress(const std::filesystem::path& folder) {
        const std::filesystem::path path = SaveFilePath(folder);
        const std::string text = ReadFileText(path);
        Engine::RemoveStaleTemporaries(path);
        if (IsBlank(WithoutByteOrderMark(text))) return SaveFresh<T>(folder);
        std::string problem;
        if (auto record = Decode<T>(text, problem)) return record;
        ReportUnreadable(path, KeepAside(path), problem);
        return SaveFresh<T>(folder);
    }
    template <ProgressRecord T>
    static std::unique_ptr<T> ReadPlayerProgress() {
        return ReadPlayerProgress<T>(DefaultFolder());
    }

    // The record a progress file's text holds, or null with the reason in problem. A leading UTF-8
    // byte-order mark and white space around the Base64 text are accepted.
    template <ProgressRecord T>
    static std::unique_ptr<T> Decode(const std::string& fileText, std::string& problem) {
        const std::string decoded = Encryptor::DecryptBase64(WithoutByteOrderMark(fileText));
        const nlohmann::json json = Engine::JsonInput::ParseOrDiscard(decoded);
        if (decoded.empty()) {
            problem = "it is not Base64 text";
        } else if (json.is_discarded()) {
            problem = "it is not valid JSON, or nested too deep";
        } else if (json.is_null()) {
            problem = "it holds JSON null";
        } else {
            auto record = std::make_unique<T>();
            try {
                record->ReadJson(json);
                return record;
            } catch (const ProgressFormatError& error) {
                problem = error.what();
            }
        }
        return nullptr;
    }

    // Writes the record's file; nothing happens for a null record. Throws std::runtime_error when
    // the file cannot be written, leaving the previous file as it was.
    template <ProgressRecord T>
    static void SavePlayerProgress(const T* progress, const std::filesystem::path& folder) {
        if (progress == nullptr) return;
        const nlohmann::ordered_json json = progress->ToJson();
        Engine::WriteFileAtomically(SaveFilePath(folder), Encryptor::EncryptBase64(json.dump()));
    }
    template <ProgressRecord T>
    static void SavePlayerProgress(const T* progress) {
        SavePlayerProgress(progress, DefaultFolder());
    }

    // The whole file as text; the empty text when there is no file. Throws ProgressFileError when
    // something that is not a readable file is in its place.
    static std::string ReadFileText(const std::filesystem::path& path);
    // Logs a failed save: the previous file is kept and the next save tries again.
    static void ReportSaveFailure(const std::exception& error);
    // Renames the file to the first free "<name>.bad-N" beside it and returns that path; throws
    // ProgressFileError when it cannot.
    static std::filesystem::path KeepAside(const std::filesystem::path& path);

private:
    static std::filesystem::path DefaultFolder();
    static std::string WithoutByteOrderMark(std::string text);
    static bool IsBlank(const std::string& text);
    static void ReportUnreadable(const std::filesystem::path& path, const std::filesystem::path& backup,
                                 const std::string& problem);

    template <ProgressRecord T>
    static std::unique_ptr<T> SaveFresh(const std::filesystem::path& folder) {
        auto record = std::make_unique<T>();
        try {
            SavePlayerProgress(record.get(), folder);
        } catch (const std::runtime_error& error) {
            ReportSaveFailure(error);  // played all the same; the next save tries again
        }
        return record;
    }
};

}  // namespace Utility
