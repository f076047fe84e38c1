// The settings popup's connections.
#include "game/gui/SettingsMenu.h"

#include "engine/analytics/PlayDataPublisherSdk.h"
#include "engine/core/World.h"
#include "engine/platform/Haptics.h"
#include "game/gui/GameVersion.h"
#include "vorn/auto_gui/Version.h"
#include "vorn/config_gui/GUIConfigSceneManager.h"

namespace Stackfold {

using VornExtensions::AutoGUI::ID;

// Keeps the settings popup, the pause menu and the stored progress in step. Initialize copies the
// stored flags into reactive properties, then connects those properties and the button actions to
// UI ids, so the three pointers taken here must be set before it runs. A flipped switch comes back
// through the action made in ConnectSwitch, which updates the stored flag, the shown property and
// the store. The gear leads straight to the settings outside a level and to the pause menu during
// one.
void SettingsMenu::DependencyInjection(ISettingsStore* settingsStore,
                                       VornExtensions::AutoGUI::ScreenController* screens,
                                       VornExtensions::AutoGUI::ApiUI* api) {
    store = settingsStore;
    screenController = screens;
    apiUI = api;
}

std::string SettingsMenu::VersionText() {
    return std::string("Version ") + GameVersion + " (UI " + VornExtensions::AutoGUI::Version::Number + ")";
}

// Load may give nothing or throw a standard exception; both end in false, so Initialize carries on
// with sharing off as the default.
bool SettingsMenu::ShareByDefault() {
    try {
        if (auto settings = Engine::PlayDataSettings::Load()) return settings->ShareByDefault;
    } catch (const std::exception&) {
        // The back end reports unusable settings when the scene starts.
    }
    return false;
}

void SettingsMenu::Initialize() {
    const Utility::PlayerProgress& progress = store->MutableProgress();
    // The properties start with defaults of their own, such as ColorBlindOn false, so the stored
    // values go in before the connections below publish them.
    MusicOn.SetValue(progress.musicOn);
    SoundOn.SetValue(progress.sfxOn);
    HapticsOn.SetValue(progress.hapticOn);
    ColorBlindOn.SetValue(progress.colorBlindOn);
    ReducedMotionOn.SetValue(progress.reducedMotionOn);
    HintsOn.SetValue(progress.hintsOn);
    // Haptics is told its state by a call, so the stored value is passed on once here and again at
    // each flip in ConnectSwitch.
    Engine::Haptics::SetEnabled(progress.hapticOn);

    apiUI->Connect(ID::GameplaySettingsButton).AddAction([this] { OnGear(); });
    apiUI->Connect(ID::PauseResumeButton).AddAction([this] { ClosePause(); });
    apiUI->Connect(ID::PauseSettingsButton).AddAction([this] { Open(); });
    apiUI->Connect(ID::PauseHomeButton).AddAction([this] {
        ClosePause();
        store->GoHome();
    });
    apiUI->Connect(ID::PauseTutorialButton).AddAction([this] {
        ClosePause();
        store->ReplayTutorial();
    });
    apiUI->Connect(ID::SettingsCloseButton).AddAction([this] { Close(); });
    ConnectSwitch(ID::SettingsMusicToggle, MusicOn, &Utility::PlayerProgress::musicOn);
    ConnectSwitch(ID::SettingsSoundToggle, SoundOn, &Utility::PlayerProgress::sfxOn);
    ConnectSwitch(ID::SettingsHapticsToggle, HapticsOn, &Utility::PlayerProgress::hapticOn);
    ConnectSwitch(ID::SettingsColorBlindToggle, ColorBlindOn, &Utility::PlayerProgress::colorBlindOn);
    ConnectSwitch(ID::SettingsReducedMotionToggle, ReducedMotionOn,
                  &Utility::PlayerProgress::reducedMotionOn);
    ConnectSwitch(ID::SettingsHintToggle, HintsOn, &Utility::PlayerProgress::hintsOn);
    SharePlayData.SetValue(Engine::PlayDataPublisherSdk::SharingOn(ShareByDefault()));
    // This switch does not go through ConnectSwitch because it has no flag in the progress: the
    // choice goes to the publisher and the store is not called.
    apiUI->ConnectParams<bool>(ID::SettingsSharePlayDataToggle, SharePlayData)
        .AddSelector<bool>([](bool on) { return on; })
        .AddAction([this](const bool& on) {
            Engine::PlayDataPublisherSdk::SetSharing(on);
            SharePlayData.SetValue(on);
        });
    apiUI->Connect(ID::SettingsVersionText, VersionLine)
        .AddSelector<std::string>([](const std::string& text) { return text; })
        .AddAction([this] { OnVersionHeld(); });
}

// The flag is a pointer to member, so one body serves every progress switch: for the sound row it
// is sfxOn, and the action writes that field. The action keeps a reference to the shown property,
// which must outlive the connection; the callers pass members of this object.
void SettingsMenu::ConnectSwitch(ID id, Engine::ReactiveProperty<bool>& shown,
                                 bool Utility::PlayerProgress::*flag) {
    apiUI->ConnectParams<bool>(id, shown)
        .AddSelector<bool>([](bool on) { return on; })
        .AddAction([this, &shown, flag](const bool& on) {
            store->MutableProgress().*flag = on;
            shown.SetValue(on);
            if (flag == &Utility::PlayerProgress::hapticOn) Engine::Haptics::SetEnabled(on);
            // The flag is already written at this point, so both store calls work with the new
            // value.
            store->ApplySettings();
            store->UpdateProgress();
        });
}

void SettingsMenu::Dispose() {
    for (ID id : {ID::GameplaySettingsButton, ID::SettingsCloseButton, ID::SettingsMusicToggle,
                  ID::SettingsSoundToggle, ID::SettingsHapticsToggle, ID::SettingsSharePlayDataToggle,
                  ID::SettingsVersionText})
        apiUI->Disconnect(id);
}

void SettingsMenu::Open() {
    // Each opening asks for the warning again; otherwise one given on an earlier visit would let
    // the first hold leave the level.
    consoleWarned = false;
    VersionLine.SetValue(VersionText());
    screenController->GetGUIScreen(GUIScreenType::Settings, true, true);
}

void SettingsMenu::OnGear() {
    if (store->GetGameState() == GameState::Gameplay)
        OpenPause();
    else
        Open();
}

void SettingsMenu::OpenPause() {
    screenController->GetGUIScreen(GUIScreenType::Pause, true, true);
}

void SettingsMenu::ClosePause() {
    screenController->RemoveGUIScreen(GUIScreenType::Pause);
}

void SettingsMenu::Close() {
    screenController->RemoveGUIScreen(GUIScreenType::Settings);
}

void SettingsMenu::OnVersionHeld() {
    // No console here: a player's build registers no console scene, a scenario run has no manager.
    using VornExtensions::ConfigGUI::GUIConfigSceneManager;
    if (!GUIConfigSceneManager::Current() ||
        !Engine::World::Current().HasScene(GUIConfigSceneManager::SettingsScene))
        return;
    // Leaving the scene rebuilds the level on the way back: never without saying so.
    if (store->GetGameState() == GameState::Gameplay && !consoleWarned) {
        // During a level the first hold sets this and swaps the text, and the second skips the
        // block and goes on. Outside a level the first hold goes straight through.
        consoleWarned = true;
        VersionLine.SetValue(ConsoleWarning);
        return;
    }
    OpenConsole();
}

// Relies on the check in OnVersionHeld that a manager exists, since Current() is used here without
// a test. The progress is handed to the store before the scene change is asked for.
void SettingsMenu::OpenConsole() {
    Close();
    store->UpdateProgress();
    VornExtensions::ConfigGUI::GUIConfigSceneManager::Current()->GoToSettings();
}

}  // namespace Stackfold
