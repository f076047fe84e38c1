// What the console tests share: a fresh data and assets folder per test, an engine World, a log
// recorder, and a small configuration type with one marked field of every editor type (plus a
// Conflict field and a run of capitals) so the console can be driven without the game's assets.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "configuration/Configuration.h"
#include "engine/core/Application.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "tests/common/TempFolder.h"
#include "vorn/config_gui/GUIConfig.h"
#include "vorn/config_gui/GUIConfigSceneManager.h"
#include "vorn/config_gui/GUIConfiguratorSettingsScene.h"
#include "vorn/config_gui/GUISerializableRegistry.h"
#include "vorn/config_gui/networking/HttpsLogSender.h"

namespace VornExtensions::ConfigGUI::Testing {

using ::TempFolder;

inline void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

inline std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A configuration type of the tests' own, with a field of every type the editors handle.
struct ProbeConfiguration : Stackfold::Configuration {
    bool Enabled = true;
    int MergeCount = 8;
    float FlipDuration = 0.15f;
    std::string Title = "abc";
    glm::vec2 Offset{1.0f, 2.0f};
    glm::ivec2 GridSize{1, 2};
    glm::vec3 Spawn{1.0f, 2.0f, 3.0f};
    glm::ivec3 Cell{1, 2, 3};
    int Seed = 42;  // Conflict: changing it needs the progress wiped
    std::string HTMLParser = "html";
    int resets = 0;

    void ResetProbe() { ++resets; }
    void SetLevel(int) {}

    std::string_view TypeName() const override { return "ProbeConfiguration"; }
    void ReadJson(const Stackfold::JsonField&, const std::filesystem::path&) override {}
};

// A type with a field no editor handles.
struct OddConfiguration : Stackfold::Configuration {
    glm::vec4 Tint{1.0f};
    std::string_view TypeName() const override { return "OddConfiguration"; }
    void ReadJson(const Stackfold::JsonField&, const std::filesystem::path&) override {}
};

inline const VornExtensions::ConfigGUI::GUISerializableRegistry& ProbeMarks() {
    using namespace VornExtensions::ConfigGUI;
    static const GUISerializableRegistry registry = [] {
        GUISerializableRegistry marks;
        marks.Mark<ProbeConfiguration>()
            .Field("Enabled", &ProbeConfiguration::Enabled)
            .Field("MergeCount", &ProbeConfiguration::MergeCount)
            .Field("FlipDuration", &ProbeConfiguration::FlipDuration)
            .Field("Title", &ProbeConfiguration::Title)
            .Field("Offset", &ProbeConfiguration::Offset)
            .Field("GridSize", &ProbeConfiguration::GridSize)
            .Field("Spawn", &ProbeConfiguration::Spawn)
            .Field("Cell", &ProbeConfiguration::Cell)
            .Field("Seed", &ProbeConfiguration::Seed, {VariableType::Conflict})
            .Field("HTMLParser", &ProbeConfiguration::HTMLParser)
            .Operation("ResetProbe", &ProbeConfiguration::ResetProbe)
            .Operation("SetLevel", &ProbeConfiguration::SetLevel);
        marks.Mark<OddConfiguration>().Field("Tint", &OddConfiguration::Tint);
        return marks;
    }();
    return registry;
}

// Every engine log entry while it lives.
struct LogRecorder {
    struct Entry {
        std::string text;
        std::string trace;
        Engine::LogType type;
    };
    std::vector<Entry> entries;
    Engine::LogSubscription subscription = Engine::Debug::LogMessageReceived().Subscribe(
        [this](const std::string& text, const std::string& trace, Engine::LogType type) {
            entries.push_back({text, trace, type});
        });
    size_t Count(Engine::LogType type) const {
        size_t n = 0;
        for (const auto& e : entries) n += e.type == type;
        return n;
    }
    bool Contains(const std::string& part) const {
        for (const auto& e : entries)
            if (e.text.find(part) != std::string::npos) return true;
        return false;
    }
};

// A World with fresh data and assets folders; the log upload starts over, switched off by its
// settings unless a test writes others.
class ConsoleTest : public ::testing::Test {
protected:
    ConsoleTest() {
        Engine::Debug::SetMainThread();
        Engine::Debug::SetStderrEnabled(false);
        Engine::Application::SetPersistentDataPath(data.path());
        Engine::Application::SetAssetsPath(assets.path());
        Engine::PlayerPrefs::Reload();
        VornExtensions::ConfigGUI::Networking::HttpsLogSender::Configure(
            VornExtensions::ConfigGUI::Networking::HttpsLogSender::DefaultOptions());
        world.RegisterScene("Main", [] {});
        WriteAsset("HttpsLogSenderSettings.json",
                   R"({"Enabled": false, "ServerAddress": "", "GameGUID": ""})");
    }
    ~ConsoleTest() override {
        VornExtensions::ConfigGUI::Networking::HttpsLogSender::Configure(
            VornExtensions::ConfigGUI::Networking::HttpsLogSender::DefaultOptions());
        Engine::Debug::SetStderrEnabled(true);
    }

    std::filesystem::path Data(const std::string& relative) const { return data.path() / relative; }
    std::filesystem::path SaveFile(const std::string& name) const {
        return data.path() / "GUI_CONFIG_DATA/SAVE" / name;
    }
    std::filesystem::path DefaultFile(const std::string& name) const {
        return data.path() / "GUI_CONFIG_DATA/DEFAULT" / name;
    }
    void WriteAsset(const std::string& name, const std::string& json) const {
        WriteFile(assets.path() / name, json);
    }

    TempFolder data;
    TempFolder assets;
    Engine::World world;
};

}  // namespace VornExtensions::ConfigGUI::Testing
