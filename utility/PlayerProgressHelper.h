// Reads and writes the progress file "vornpp" in the persistent data folder: Base64 of the record's
// compact JSON, one line. Saving replaces the file atomically; an unreadable file is kept aside as
// "vornpp.bad-N" and the player starts afresh rather than the game failing to start.
#pragma once

#include <concepts>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "utility/Encryptor.h"
#include "utility/PlayerProgress.h"

namespace Utility {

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

    // The saved record, or a new player's (saved at once) when the file is missing, empty or not
    // Base64. A file that decodes but holds no readable record is kept as a backup, an error is
    // logged and a new player's record is saved and returned.
    template <ProgressRecord T>
    static std::unique_ptr<T> ReadPlayerProgress(const std::filesystem::path& folder) {
        const std::filesystem::path path = SaveFilePath(folder);
        const std::string decoded = Encryptor::DecryptBase64(ReadFileText(path));
        if (decoded.empty()) return SaveFresh<T>(folder);

        std::string problem;
        auto record = std::make_unique<T>();
        const nlohmann::json json = nlohmann::json::parse(decoded, nullptr, /*allow_exceptions*/ false);
        if (json.is_discarded()) {
            problem = "it is not valid JSON";
        } else if (json.is_null()) {
            problem = "it holds JSON null";
        } else {
            try {
                record->ReadJson(json);
            } catch (const ProgressFormatError& error) {
                problem = error.what();
            }
        }
        if (problem.empty()) return record;
        ReportUnreadable(path, KeepAside(path), problem);
        return SaveFresh<T>(folder);
    }
    template <ProgressRecord T>
    static std::unique_ptr<T> ReadPlayerProgress() {
        return ReadPlayerProgress<T>(DefaultFolder());
    }

    // Writes the record's file; nothing happens for a null record. Throws when the file cannot be
    // written, leaving the previous file as it was.
    template <ProgressRecord T>
    static void SavePlayerProgress(const T* progress, const std::filesystem::path& folder) {
        if (progress == nullptr) return;
        const nlohmann::ordered_json json = progress->ToJson();
        WriteFileAtomically(SaveFilePath(folder), Encryptor::EncryptBase64(json.dump()));
    }
    template <ProgressRecord T>
    static void SavePlayerProgress(const T* progress) {
        SavePlayerProgress(progress, DefaultFolder());
    }

    // The whole file as text; the empty text when there is no file.
    static std::string ReadFileText(const std::filesystem::path& path);
    // Writes a temporary file beside path, flushes it to disk and renames it over path.
    static void WriteFileAtomically(const std::filesystem::path& path, const std::string& text);
    // Renames the file to the first free "<name>.bad-N" beside it and returns that path.
    static std::filesystem::path KeepAside(const std::filesystem::path& path);

private:
    static std::filesystem::path DefaultFolder();
    static void ReportUnreadable(const std::filesystem::path& path, const std::filesystem::path& backup,
                                 const std::string& problem);

    template <ProgressRecord T>
    static std::unique_ptr<T> SaveFresh(const std::filesystem::path& folder) {
        auto record = std::make_unique<T>();
        SavePlayerProgress(record.get(), folder);
        return record;
    }
};

}  // namespace Utility
