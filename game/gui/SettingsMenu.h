// The settings popup behind the HUD's gear: music, sound effects and haptics switches kept in the
// progress's flags (saved at every change), "Share play data", and the version line. Holding the version line
// opens the developer console when the scene has one; during a level the first hold only warns that leaving
// restarts it, and a second hold goes. One plain instance, created by the service installer; the container
// initialises it (publishes its connections) and disposes of it.
#pragma once

#include <string>

#include "engine/di/IInitializable.h"
#include "engine/reactive/IDisposable.h"
#include "engine/reactive/ReactiveProperty.h"
// Complete, so that a container can resolve the collaborators of DependencyInjection.
#include "game/gui/ISettingsStore.h"
#include "vorn/auto_gui/ApiUI.h"
#include "vorn/auto_gui/screens/ScreenController.h"

namespace Stackfold {

class SettingsMenu final : public Engine::IInitializable, public Engine::IDisposable {
public:
    static constexpr const char* ConsoleWarning = "Hold again for the console: this level restarts";

    void DependencyInjection(ISettingsStore* store,
                             VornExtensions::AutoGUI::ScreenController* screenController,
                             VornExtensions::AutoGUI::ApiUI* apiUI);

    void Initialize() override;
    void Dispose() override;

    // The gear: during a level the pause menu, elsewhere the settings.
    void OnGear();
    void Open();
    void Close();
    void OpenPause();
    void ClosePause();
    // The version line was held long enough.
    void OnVersionHeld();

    static std::string VersionText();
    // The switch's position until the player moves it (off without the play-data settings).
    static bool ShareByDefault();

    Engine::ReactiveProperty<bool> MusicOn{true};
    Engine::ReactiveProperty<bool> SoundOn{true};
    Engine::ReactiveProperty<bool> HapticsOn{true};
    Engine::ReactiveProperty<bool> ColorBlindOn{false};
    Engine::ReactiveProperty<bool> ReducedMotionOn{false};
    Engine::ReactiveProperty<bool> HintsOn{true};
    // Kept in the player prefs, not the progress: the play-data back end reads it there.
    Engine::ReactiveProperty<bool> SharePlayData{true};
    Engine::ReactiveProperty<std::string> VersionLine{VersionText()};

private:
    void ConnectSwitch(VornExtensions::AutoGUI::ID id, Engine::ReactiveProperty<bool>& shown,
                       bool Utility::PlayerProgress::*flag);
    void OpenConsole();

    ISettingsStore* store = nullptr;
    VornExtensions::AutoGUI::ScreenController* screenController = nullptr;
    VornExtensions::AutoGUI::ApiUI* apiUI = nullptr;
    bool consoleWarned = false;
};

}  // namespace Stackfold
