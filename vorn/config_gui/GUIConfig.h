// The developer console ("GUIConfiguratorSettingsScene"): one typed editor per marked variable of the
// configuration assets, under one header per asset, with saved values re-applied at start; commands
// to save, cancel, wipe progress or restore first-seen defaults (each wipe asks first and says what
// it did); refused values marked on their editors; and the captured log's panel.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "vorn/config_gui/ConfiguratorFields.h"
#include "vorn/config_gui/GUIConfigSO.h"
#include "vorn/config_gui/GUIConfigSetup.h"
#include "vorn/config_gui/HeaderController.h"
#include "vorn/config_gui/MarkedOperation.h"
#include "vorn/config_gui/MethodType.h"
#include "vorn/config_gui/SaveExists.h"
#include "vorn/config_gui/log/LogPanel.h"
#include "vorn/config_gui/log/LogSection.h"

namespace VornExtensions::ConfigGUI {

class GUIConfig : public Engine::Component {
public:
    // The scene set-up fills these before the console starts.
    Engine::Ref<Engine::UI::Dropdown> sortDropdown;
    Engine::Ref<Engine::GameObject> console;
    Engine::Ref<Engine::UI::RectTransform> consoleViewport;
    Engine::Ref<LogPanel> logPanel;  // the rows of consoleViewport
    Engine::Template<MethodType> methodTypeButton;
    Engine::Template<HeaderController> headerTemplate;
    Engine::Template<LogSection> logSectionTemplate;
    Engine::Ref<Engine::UI::RectTransform> content;
    Engine::Ref<Engine::GameObject> WarningPanel;
    Engine::Ref<Engine::GameObject> WarningPanelDefault;
    Engine::Ref<Engine::GameObject> ResetToDefaultButton;
    // The console's own dialog: a question with a button that goes ahead and one that goes back,
    // or a notice with one button; and the line under the title that says what the last command did.
    Engine::Ref<Engine::GameObject> DialogPanel;
    Engine::Ref<Engine::UI::Text> DialogText;
    Engine::Ref<Engine::UI::Text> DialogAcceptText;
    Engine::Ref<Engine::GameObject> DialogBack;
    Engine::Ref<Engine::UI::Text> StatusText;
    GUIConfigSetup setup;

    // What the console found and built.
    std::vector<ConfiguratorFields> configuratorFields;
    std::vector<Engine::Ref<GUIInputConfig>> savedFields;
    std::vector<ConfigurationAsset> configurations;
    GUIConfigSO guiConfigSO;
    SaveExists SerializeExists;
    std::string SavePath;
    std::string SavePathDefault;

    // False when the start was aborted (the reason is in the engine log); saving then changes nothing.
    bool Started() const { return started; }

    // Saves, unless a Conflict variable was changed: then the warning panel shows instead.
    void TrySaveVariables();
    // Reloads the console scene; unsaved edits are dropped.
    void CancelSave();
    // Asks whether to wipe the player's progress; only a yes calls ClearDataAndSave.
    void ClearDataAndSavePrompt();
    // Saves, and only when that succeeded deletes the player's progress file; then says which it
    // did and goes to the game from the notice.
    void ClearDataAndSave();
    void SetVariablesToDefaultPrompt();
    // Restores every variable from its DEFAULT file, saves, wipes all player data, reloads the console.
    void SetVariablesToDefault();
    void GoToGame();
    // Checks the editors' values with the loaders' rules and writes their files; only then puts them
    // into the assets and goes to the game. A refused value or failed write keeps the console open.
    void SaveVariables();

    // The dialog: a question whose accept button runs the action, or a notice whose one button
    // does. Without the dialog's objects the action runs at once.
    void Ask(const std::string& question, const std::string& acceptLabel, std::function<void()> accept);
    void Tell(const std::string& message, std::function<void()> then = {});
    // The dialog's buttons: go ahead (runs the action) or back (drops it).
    void AcceptDialog();
    void CloseDialog();
    // Under the title; also in the engine log.
    void SetStatus(const std::string& text);
    const std::string& Status() const;

    void OpenConsole();
    void CloseConsole();
    void Sort(int value);
    void ShareLog();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ConsoleStart();
    void ReadSaveFlag();
    void FindVariables();
    void ApplySavedValues();
    void SaveValues();
    void BuildEditors();
    void BuildCommandButtons();
    void FillConsole(int sortType);
    // Whether there was a progress file to delete.
    bool DeleteProgressFile() const;
    void SetAsideValueFilesThatAreNoFiles() const;
    void RunCommand(const MarkedOperation& operation, Stackfold::Configuration& asset);
    bool SaveEdits();
    static std::string FileNameOf(const FieldInfoData& variable);
    // Whether the loader's checks take the value; a refusal goes to the engine log.
    static bool Accepts(const MarkedField& field, const Stackfold::Configuration& asset,
                        const std::any& value, const std::string& source);
    // Why the loader's checks refuse the value (what was expected and found), empty when they take
    // it; a refusal goes to the engine log.
    static std::string Refusal(const MarkedField& field, const Stackfold::Configuration& asset,
                               const std::any& value, const std::string& source);

    std::filesystem::path root;
    std::vector<std::string> savedFieldFiles;  // the value file of each of savedFields
    bool started = false;
    std::string status;
    std::function<void()> dialogAction;
    Engine::EventSubscription sortSubscription;
    // Said by the console that opens next (a reset reloads the console scene).
    static inline std::string noticeForNextStart;
};

}  // namespace VornExtensions::ConfigGUI
