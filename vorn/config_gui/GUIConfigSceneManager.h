// The console's persistent manager, one per process and kept across scene loads: it captures every
// engine log message into "/GUICONFIG_LOG" and the upload, moves between the game and the console,
// and shows a small gear button in every scene but the console's (unless asked not to). The game
// calls Create() once.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "vorn/config_gui/log/LogSave.h"

namespace VornExtensions::ConfigGUI {

class GUIConfigSceneManager : public Engine::Component {
public:
    static constexpr const char* SettingsScene = "GUIConfiguratorSettingsScene";
    // The gear's canvas: above a game's screens (HUD 100, tutorial 105, end cards 110), below its
    // popups (120), which then cover the gear rather than the gear their corner.
    static constexpr int OverlaySortOrder = 115;

    Engine::Ref<Engine::GameObject> overlayButton;
    // Whether the gear shows at all: a game that leads to the console another way (a hidden
    // gesture) keeps it off for players and on for testers.
    bool ShowOverlayButton = true;
    // The clock of captured messages (tests set a fixed one).
    std::function<std::chrono::system_clock::time_point()> Now = [] {
        return std::chrono::system_clock::now();
    };

    ~GUIConfigSceneManager() override;

    static GUIConfigSceneManager* Current() { return instance; }
    // The manager with its overlay button, made persistent; a second one removes itself (the
    // first keeps its choice of showing the button).
    static Engine::Template<GUIConfigSceneManager> Prefab(bool showOverlayButton = true);
    // Capturing begins at once, before the rest of the scene is built and wakes up, so that what the
    // game's start logs (a progress file kept aside, an error that stops the start) is captured too.
    static GUIConfigSceneManager* Create(bool showOverlayButton = true);

    const std::vector<Log>& LOG() const { return logSave->Logs; }
    const LogSave& Save() const { return *logSave; }

    // Captures one message: into the log and its file, then to the upload (not awaited).
    void HandleLog(const std::string& logString, const std::string& stackTrace, Engine::LogType type);
    // The scene shown before the console last opened (the first game scene until then).
    const std::string& LastGameScene() const { return lastGameScene; }
    void GoToSettings();
    void GoToGame();
    // The captured log is never trimmed or cleared by the program.
    void ClearLog() {}

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void BeginCapture();
    void SubscribeToLog();
    void OnActiveSceneChanged(const Engine::Scene& previous, const Engine::Scene& next);
    void ShowOverlayFor(const std::string& sceneName);

    static inline GUIConfigSceneManager* instance = nullptr;
    std::unique_ptr<LogSave> logSave;
    std::string lastGameScene;
    std::string restoreWarning;  // logged once capturing has begun, so the log keeps it
    Engine::LogSubscription logSubscription;
    Engine::EventSubscription sceneSubscription;
};

}  // namespace VornExtensions::ConfigGUI
