// PlayerPrefs backed by "PlayerPrefs.json" in the persistent data folder, saved on every change.
#include "engine/core/PlayerPrefs.h"

#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/JsonInput.h"

namespace Engine {

namespace {
// Holds every preference in one in-memory JSON object that is filled from disk on first access.
// Getters go through Read and setters through Write, both reaching the object by way of Loaded, so
// the file is not read again until Reload empties the optional. Each set or delete rewrites the
// whole file through Save.
std::optional<nlohmann::json>& Store() {
    static std::optional<nlohmann::json> store;
    return store;
}

std::filesystem::path StorePath() {
    return Application::PersistentDataPath() / "PlayerPrefs.json";
}

nlohmann::json& Loaded() {
    auto& store = Store();
    if (!store) {
        // Set before the file is opened, so a missing file gives a usable empty store without a
        // message.
        store = nlohmann::json::object();
        std::ifstream in(StorePath(), std::ios::binary);
        if (in) {
            std::ostringstream text;
            text << in.rdbuf();
            nlohmann::json parsed = JsonInput::ParseOrDiscard(text.str());
            // This one test covers discarded input and valid JSON of another kind, such as [1,2];
            // either way the store stays empty, and the next Save replaces the file.
            if (parsed.is_object())
                store = std::move(parsed);
            else
                std::cerr << "PlayerPrefs: ignoring unreadable " << StorePath() << "\n";
        }
    }
    return *store;
}

template <class T>
T Read(const std::string& key, T fallback) {
    auto& store = Loaded();
    auto it = store.find(key);
    if (it == store.end()) return fallback;
    try {
        // Throws when the stored kind does not fit, such as text read as int, which ends in the
        // fallback. Numbers convert: a stored 2.5 read as int gives 2.
        return it->template get<T>();
    } catch (const std::exception&) {
        return fallback;
    }
}

template <class T>
void Write(const std::string& key, const T& value) {
    Loaded()[key] = value;
    PlayerPrefs::Save();
}
}  // namespace

int PlayerPrefs::GetInt(const std::string& key, int fallback) {
    return Read(key, fallback);
}
float PlayerPrefs::GetFloat(const std::string& key, float fallback) {
    return Read(key, fallback);
}
std::string PlayerPrefs::GetString(const std::string& key, const std::string& fallback) {
    return Read(key, fallback);
}
void PlayerPrefs::SetInt(const std::string& key, int value) {
    Write(key, value);
}
void PlayerPrefs::SetFloat(const std::string& key, float value) {
    Write(key, value);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Write(key, value);
}
bool PlayerPrefs::HasKey(const std::string& key) {
    return Loaded().contains(key);
}
void PlayerPrefs::DeleteKey(const std::string& key) {
    Loaded().erase(key);
    Save();
}
void PlayerPrefs::DeleteAll() {
    Loaded() = nlohmann::json::object();
    Save();
}
void PlayerPrefs::Reload() {
    // Emptying the optional, rather than storing an empty object, is what makes Loaded read the
    // disk again.
    Store().reset();
}

// Writes a sibling file, then renames it over the real one, so a write that fails here leaves the
// previous file in place. Failures are only logged; the change stays in memory.
void PlayerPrefs::Save() {
    auto path = StorePath();
    auto temp = path;
    temp += ".tmp";
    {
        // The inner scope closes the stream before the rename.
        std::ofstream out(temp, std::ios::trunc);
        out << Loaded().dump();
        if (!out) {
            std::cerr << "PlayerPrefs: could not write " << temp << "\n";
            return;
        }
    }
    std::error_code error;
    std::filesystem::rename(temp, path, error);
    if (error) std::cerr << "PlayerPrefs: could not replace " << path << ": " << error.message() << "\n";
}

}  // namespace Engine
