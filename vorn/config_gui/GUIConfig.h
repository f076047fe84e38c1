// The developer console ("GUIConfiguratorSettingsScene"): one typed editor per marked variable of the
// configuration assets, under one header per asset, with saved values re-applied at start; commands
// to save, cancel, wipe progress or restore first-seen defaults; and the captured log's panel.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/RectTransform.h"
#include "vorn/config_gui/ConfiguratorFields.h"
#include "vorn/config_gui/GUIConfigSO.h"
#include "vorn/config_gui/GUIConfigSetup.h"
#include "vorn/config_gui/HeaderController.h"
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
    // Saves, and only when that succeeded deletes the player's progress file.
    void ClearDataAndSave();
    void SetVariablesToDefaultPrompt();
    // Restores every variable from its DEFAULT file, saves, wipes all player data, reloads the console.
    void SetVariablesToDefault();
    void GoToGame();
    // Checks the editors' values with the loaders' rules and writes their files; only then puts them
    // into the assets and goes to the game. A refused value or failed write keeps the console open.
    void SaveVariables();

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
    void DeleteProgressFile() const;
    bool SaveEdits();
    static std::string FileNameOf(const FieldInfoData& variable);
    // Whether the loader's checks take the value; a refusal goes to the engine log.
    static bool Accepts(const MarkedField& field, const Stackfold::Configuration& asset,
                        const std::any& value, const std::string& source);

    std::filesystem::path root;
    std::vector<std::string> savedFieldFiles;  // the value file of each of savedFields
    bool started = false;
    Engine::EventSubscription sortSubscription;
};

}  // namespace VornExtensions::ConfigGUI
