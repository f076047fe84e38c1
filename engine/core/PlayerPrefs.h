// A small key/value preference store kept as JSON in the data folder. The game only clears it
// (the developer reset); tools and the console may keep settings in it.
#pragma once

#include <string>

namespace Engine {

class PlayerPrefs {
public:
    static int GetInt(const std::string& key, int fallback = 0);
    static float GetFloat(const std::string& key, float fallback = 0);
    static std::string GetString(const std::string& key, const std::string& fallback = "");
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static void Save();
    // Forgets the loaded store so the next access reads the file again (tests switch data folders).
    static void Reload();
};

}  // namespace Engine
