// Log capture, scene navigation and the overlay button of the console's manager.
#include "vorn/config_gui/GUIConfigSceneManager.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/SafeAreaFitter.h"
#include "engine/ui/UiBuilder.h"
#include "vorn/config_gui/GUIConfigSO.h"
#include "vorn/config_gui/SceneNavigation.h"
#include "vorn/config_gui/networking/AspNetData.h"
#include "vorn/config_gui/networking/HttpsLogSender.h"

namespace VornExtensions::ConfigGUI {

using namespace Engine;

Template<GUIConfigSceneManager> GUIConfigSceneManager::Prefab(bool showOverlayButton) {
    Template<GUIConfigSceneManager> prefab;
    prefab.name = "GUIConfigSceneManager";
    prefab.build = [showOverlayButton](GameObject& root) {
        auto* manager = root.AddComponent<GUIConfigSceneManager>();
        manager->ShowOverlayButton = showOverlayButton;
        // Over the game's HUD and end cards, under its popups: an open popup covers the gear
        // instead of the gear covering the popup's corner.
        UI::Canvas* canvas = UI::UiBuilder::Canvas("GUIConfigOverlay", OverlaySortOrder);
        canvas->transform()->SetParent(root.transform(), false);
        UI::SafeAreaFitter* safe = UI::UiBuilder::SafeArea(canvas->transform());
        UI::Button* gear = UI::UiBuilder::IconButton(safe->transform(), "gear", UI::ButtonStyle::Neutral, [] {
            if (GUIConfigSceneManager* live = Current()) live->GoToSettings();
        });
        // On the left edge, above the bottom bar: the game's HUD owns the top corners, its
        // boosters and their panels the bottom band (the bomb panel's Cancel sits bottom-right).
        gear->rectTransform()->Place({0, 0}, {130, 130}, {24, 440});
        manager->overlayButton = canvas->gameObject();
        return manager;
    };
    return prefab;
}

GUIConfigSceneManager* GUIConfigSceneManager::Create(bool showOverlayButton) {
    GUIConfigSceneManager* manager = Instantiate(Prefab(showOverlayButton));
    if (!instance) manager->BeginCapture();
    return manager;
}

GUIConfigSceneManager::~GUIConfigSceneManager() {
    if (instance == this) instance = nullptr;  // also when it goes before it ever woke up
}

void GUIConfigSceneManager::BeginCapture() {
    instance = this;
    // Kept at once: a scene that fails to build is taken down, and its error must still be captured.
    DontDestroyOnLoad(gameObject());
    logSave = std::make_unique<LogSave>(Application::PersistentDataPath());
    try {
        restoreWarning = logSave->Restore();
        logSave->SaveIfNeeded();  // a readable log within its bounds is not rewritten at start
    } catch (const std::exception& error) {
        // A read-only or full data folder: the game goes on, the log stays in memory.
        restoreWarning = std::string("The captured log cannot be written: ") + error.what();
    }
    SubscribeToLog();
    if (!restoreWarning.empty()) Debug::LogWarning(std::exchange(restoreWarning, {}));
}

void GUIConfigSceneManager::SubscribeToLog() {
    if (logSubscription.IsActive()) return;
    logSubscription =
        Debug::LogMessageReceived().Subscribe([this](const std::string& text, const std::string& trace,
                                                     LogType type) { HandleLog(text, trace, type); });
}

void GUIConfigSceneManager::Awake() {
    if (instance && instance != this) {
        Destroy(gameObject());
        return;
    }
    if (!logSave) BeginCapture();
}

void GUIConfigSceneManager::OnEnable() {
    if (instance != this) return;  // a second manager on its way out captures nothing
    SubscribeToLog();
    sceneSubscription = gameObject()->world().ActiveSceneChanged.Subscribe(
        [this](Scene previous, Scene next) { OnActiveSceneChanged(previous, next); });
    ShowOverlayFor(gameObject()->world().GetActiveScene().name);
}

void GUIConfigSceneManager::OnDisable() {
    logSubscription.Unsubscribe();
    sceneSubscription.Unsubscribe();
}

void GUIConfigSceneManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void GUIConfigSceneManager::HandleLog(const std::string& logString, const std::string& stackTrace,
                                      LogType type) {
    const std::string uploadMessage = type == LogType::Exception ? logString + "\n " + stackTrace : logString;
    logSave->Add(Log{JsonDateTime::FromTime(Now()), type, logString, stackTrace});
    Networking::HttpsLogSender::SendLogToServer(Networking::AspNetData(LogTypeName(type), uploadMessage));
}

void GUIConfigSceneManager::OnActiveSceneChanged(const Scene&, const Scene& next) {
    ShowOverlayFor(next.name);
}

void GUIConfigSceneManager::ShowOverlayFor(const std::string& sceneName) {
    if (sceneName != SettingsScene) lastGameScene = sceneName;
    if (overlayButton) overlayButton->SetActive(ShowOverlayButton && sceneName != SettingsScene);
}

void GUIConfigSceneManager::GoToSettings() {
    LoadSceneOrReport(SettingsScene);
}

void GUIConfigSceneManager::GoToGame() {
    try {
        LoadSceneOrReport(GUIConfigSO::Load().MainScene);
    } catch (const std::exception& error) {
        // Without its settings the way back is the scene the console was opened from.
        Debug::LogException(error);
        LoadSceneOrReport(lastGameScene);
    }
}

}  // namespace VornExtensions::ConfigGUI
