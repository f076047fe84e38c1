// The console's start, its commands and its log panel.
#include "vorn/config_gui/GUIConfig.h"

#include <stdexcept>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/log/Debug.h"
#include "engine/platform/Share.h"
#include "engine/ui/Button.h"
#include "utility/PlayerProgressHelper.h"
#include "vorn/config_gui/ConsoleFiles.h"
#include "vorn/config_gui/DisplayFrameRate.h"
#include "vorn/config_gui/GUIConfigSceneManager.h"
#include "vorn/config_gui/SceneNavigation.h"
#include "vorn/config_gui/SplitCamelCase.h"
#include "vorn/config_gui/log/LogShareText.h"
#include "vorn/config_gui/log/SortType.h"

namespace VornExtensions::ConfigGUI {

using namespace Engine;

// ---------------------------------------------------------------- start

void GUIConfig::Awake() {
    // Hidden before anything can fail: a warning over a console that did not start would offer
    // buttons that have nothing to save.
    if (WarningPanel) WarningPanel->SetActive(false);
    if (WarningPanelDefault) WarningPanelDefault->SetActive(false);
    if (DialogPanel) DialogPanel->SetActive(false);
    // The exchange empties the notice as it is shown, so a message left by SetVariablesToDefault
    // appears once.
    if (!noticeForNextStart.empty()) SetStatus(std::exchange(noticeForNextStart, std::string()));
    try {
        ConsoleStart();
        // Reached only when every step of the start went through. The save, clear and restore
        // commands test this flag before they write anything.
        started = true;
    } catch (const std::exception& error) {
        // A start that failed halfway may have filled part of the list. Emptied, it gives later
        // loops over the variables nothing to work on.
        configuratorFields.clear();
        Debug::LogException(error);
    }
}

// Paired with OnDisable: the dropdown refills the log panel only while this component is enabled,
// and enabling it again does not leave two subscriptions behind.
void GUIConfig::OnEnable() {
    if (sortDropdown)
        sortSubscription = sortDropdown->onValueChanged.Subscribe([this](int value) { Sort(value); });
}

void GUIConfig::OnDisable() {
    sortSubscription.Unsubscribe();
}

// The order matters. The folders and the flag come before any value is read, the settings and
// assets before FindVariables, and saved values reach the assets before BuildEditors reads them,
// so the editors open with the values in force.
void GUIConfig::ConsoleStart() {
    root = Application::PersistentDataPath();
    ConsoleFiles::CreateFolders(root);
    SavePath = ConsoleFiles::SavePath(root);
    SavePathDefault = ConsoleFiles::SavePathDefault(root);
    ReadSaveFlag();
    MatchFrameRateToDisplay();

    guiConfigSO = setup.settings();
    configurations = setup.configurations();

    if (ResetToDefaultButton) ResetToDefaultButton->SetActive(guiConfigSO.SerializeChangesAfterBuild);

    FindVariables();
    SetAsideValueFilesThatAreNoFiles();
    if (guiConfigSO.SerializeChangesAfterBuild) {
        // Saved values go into the assets first, then SaveValues writes the assets back out. The
        // other way round, the assets' built-in values would overwrite the saved ones. When the
        // flag says nothing was saved, the built-in values become the first saved set.
        if (SerializeExists.Exists) ApplySavedValues();
        SaveValues();
    }
    BuildEditors();
    BuildCommandButtons();
}

void GUIConfig::ReadSaveFlag() {
    const std::filesystem::path flag = ConsoleFiles::SaveFlagFile(root);
    // Done before the read, so a folder in the flag's place is moved away and the read then simply
    // finds no file.
    ConsoleFiles::SetAsideUnlessPlainFile(flag);
    const std::optional<std::string> text = ConsoleFiles::ReadWhole(flag);
    if (!text) return;
    // An empty flag file counts as "nothing saved" and is rewritten as JSON at once, so the next
    // start can parse it.
    if (text->empty()) {
        SerializeExists = SaveExists{false};
        ConsoleFiles::WriteReplacing(flag, SerializeExists.ToJson());
        return;
    }
    if (std::optional<SaveExists> parsed = SaveExists::FromJson(*text)) {
        SerializeExists = *parsed;
    } else {
        // Unreadable: saved values are not trusted; the next save writes the flag again.
        SerializeExists = SaveExists{false};
        Debug::LogWarning("The console flag file " + flag.string() +
                          " could not be read; saved values are not applied");
    }
}

void GUIConfig::FindVariables() {
    const GUISerializableRegistry& marks = *setup.marks;
    for (const ConfigurationAsset& configuration : configurations) {
        const std::vector<MarkedField>& fields = marks.FieldsOf(*configuration.asset);
        if (fields.empty()) continue;
        // Added before the fields are looked at, so back() below is this asset's entry. If every
        // field is left out, the entry stays with an empty list and BuildEditors skips it.
        configuratorFields.push_back(ConfiguratorFields{configuration, {}});
        for (const MarkedField& field : fields) {
            const GUIInputTemplate* editor = nullptr;
            // The first match wins, so when two templates edit the same type, their order in
            // ExtensionTypes decides.
            for (const GUIInputTemplate& candidate : guiConfigSO.ExtensionTypes)
                if (candidate->GetInputType() == field.Type) {
                    editor = &candidate;
                    break;
                }
            // A marked field without an editor stops the whole start, because Awake catches this;
            // a bad file name below costs only its own variable.
            if (!editor)
                throw std::runtime_error(
                    "No implemented support for a field of the type: " + field.Type.fullName +
                    ". You should implement the handling of the given field.");
            // Checked now, not at the first save: a variable whose value file cannot exist is left
            // out of the console and the others still work.
            try {
                // Called only for its exception; the name itself is built again by FileNameOf when
                // it is needed.
                ConsoleFiles::ValueFileName(field.Name, configuration.name);
            } catch (const std::invalid_argument& error) {
                Debug::LogError(std::string(error.what()) + "; the console leaves the variable out");
                continue;
            }
            configuratorFields.back().FieldInfoDatas.push_back(
                FieldInfoData{field.ConflictingVariable, field, configuration, *editor});
        }
    }
}

void GUIConfig::SetAsideValueFilesThatAreNoFiles() const {
    // A folder (or anything else) where a value file belongs would fail every read and write of
    // the variable; it is renamed aside as the progress file is, and the value starts afresh.
    for (const ConfiguratorFields& entry : configuratorFields)
        for (const FieldInfoData& variable : entry.FieldInfoDatas)
            for (const std::string& folder : {SavePath, SavePathDefault})
                ConsoleFiles::SetAsideUnlessPlainFile(folder + FileNameOf(variable));
}

// Loading, saving and the editors all take the name from here, so they meet in the same file: the
// field Speed of the asset Gameplay gives GUI_Speed_Gameplay. FindVariables has already tried the
// name of each variable it kept, so the check inside does not throw for them.
std::string GUIConfig::FileNameOf(const FieldInfoData& variable) {
    return ConsoleFiles::ValueFileName(variable.Field.Name, variable.Configuration.name);
}

void GUIConfig::ApplySavedValues() {
    for (const ConfiguratorFields& entry : configuratorFields)
        for (const FieldInfoData& variable : entry.FieldInfoDatas) {
            const std::string name = FileNameOf(variable);
            // A variable without a saved file, such as one marked since the last save, keeps the
            // value its asset came with.
            if (!std::filesystem::exists(SavePath + name)) continue;
            std::any value = variable.GUIInputConfig->LoadFieldFromPrefs(name, SavePath);
            // has_value is tested first, so an empty value never reaches the field's own check. A
            // refused value leaves the asset as it is, and the SaveValues that follows in
            // ConsoleStart writes the asset's value over the refused one.
            if (value.has_value() &&
                Accepts(variable.Field, *variable.Configuration.asset, value, SavePath + name))
                variable.Field.Set(*variable.Configuration.asset, value);
        }
}

bool GUIConfig::Accepts(const MarkedField& field, const Stackfold::Configuration& asset,
                        const std::any& value, const std::string& source) {
    return Refusal(field, asset, value, source).empty();
}

std::string GUIConfig::Refusal(const MarkedField& field, const Stackfold::Configuration& asset,
                               const std::any& value, const std::string& source) {
    // An empty result means accepted, so a field without a check accepts every value.
    if (!field.Check) return {};
    try {
        field.Check(asset, value, source);
        return {};
    } catch (const std::exception& error) {
        Debug::LogError(std::string(error.what()) + "; the value is not applied");
        // On the editor the field is known: what was expected and found is enough.
        const std::string text = error.what();
        // Keeps what follows the first "': " (three characters, hence the + 3). "The field
        // 'Speed': must be above 0" becomes "must be above 0"; text without that mark is kept
        // whole.
        const std::size_t named = text.find("': ");
        const std::string reason = named == std::string::npos ? text : text.substr(named + 3);
        // An empty reason would read as accepted in Accepts and SaveEdits, so a check that throws
        // without a usable text still yields a word.
        return reason.empty() ? std::string("refused") : reason;
    }
}

void GUIConfig::SaveValues() {
    for (const ConfiguratorFields& entry : configuratorFields)
        for (const FieldInfoData& variable : entry.FieldInfoDatas) {
            // The template's prototype does the saving, not a row on the screen: when ConsoleStart
            // calls this, no row has been built yet.
            GUIInputConfig& editor = *variable.GUIInputConfig.prototype;
            Stackfold::Configuration& asset = *variable.Configuration.asset;
            editor.SaveFieldInfo(variable.Field, &asset, variable.VariableType);
            const std::string name = FileNameOf(variable);
            const std::any value = variable.Field.Get(asset);
            editor.SaveFieldInPrefs(value, name, SavePath);
            // Written only while missing, so the default stays the first value seen. If Speed is 5
            // at the first save and 8 at a later one, SAVE holds 8 and DEFAULT still holds 5.
            if (!std::filesystem::exists(SavePathDefault + name))
                editor.SaveFieldInPrefs(value, name, SavePathDefault);
        }
    // The flag comes last. If a value write above throws, the flag file is not touched, so an
    // unfinished first save is not announced as a complete one.
    SerializeExists.Exists = true;
    ConsoleFiles::WriteReplacing(ConsoleFiles::SaveFlagFile(root), SerializeExists.ToJson());
}

void GUIConfig::BuildEditors() {
    for (const ConfiguratorFields& entry : configuratorFields) {
        if (entry.FieldInfoDatas.empty()) continue;
        HeaderController* header = Instantiate(headerTemplate, content.Get());
        if (header->fieldName) header->fieldName->text = entry.Configuration.name;
        for (const FieldInfoData& variable : entry.FieldInfoDatas) {
            GUIInputConfig* editor = Instantiate(variable.GUIInputConfig.prefab);
            Stackfold::Configuration& asset = *variable.Configuration.asset;
            editor->SaveFieldInfo(variable.Field, &asset, variable.VariableType);
            editor->SetInputField(variable.Field.Get(asset), SplitCamelCase(variable.Field.Name, true));
            // savedFields and savedFieldFiles run in step: the same index means the same variable,
            // and SaveEdits depends on it. Add to both or to neither.
            savedFields.emplace_back(editor);
            savedFieldFiles.push_back(FileNameOf(variable));
            header->Add(editor->gameObject()->ReplaceTransform<UI::RectTransform>());
        }
    }
}

void GUIConfig::BuildCommandButtons() {
    const GUISerializableRegistry& marks = *setup.marks;
    bool anyMarked = false;
    for (const ConfigurationAsset& configuration : configurations)
        anyMarked = anyMarked || !marks.OperationsOf(*configuration.asset).empty();
    // Leaves before the header is made, so assets without operations do not produce an empty
    // "Methods" group.
    if (!anyMarked) return;

    HeaderController* header = Instantiate(headerTemplate, content.Get());
    if (header->fieldName) header->fieldName->text = "Methods";
    for (const ConfigurationAsset& configuration : configurations)
        for (const MarkedOperation& operation : marks.OperationsOf(*configuration.asset)) {
            // A click has no arguments to pass, so an operation that takes parameters, or has
            // nothing to call, gets no button.
            if (operation.ParameterCount != 0 || !operation.Invoke) continue;
            MethodType* command = Instantiate(methodTypeButton);
            if (command->buttonText) command->buttonText->text = SplitCamelCase(operation.Name, false);
            // The listener holds its own copy of the operation and a shared pointer to the asset,
            // so both are still there when the click comes, long after this loop has ended.
            if (command->button)
                command->button->onClick.AddListener(
                    [this, asset = configuration.asset, operation] { RunCommand(operation, *asset); });
            header->Add(command->gameObject()->ReplaceTransform<UI::RectTransform>());
        }
}

// ---------------------------------------------------------------- commands

void GUIConfig::RunCommand(const MarkedOperation& operation, Stackfold::Configuration& asset) {
    const std::string label = SplitCamelCase(operation.Name, false);
    // With a confirmation this runs later, from AcceptDialog, so the texts and the call are
    // captured by value. The asset is captured by reference and must still exist then; the
    // button's listener holds it. An empty Done text falls back to the label, as in "Clear All
    // Game Files done".
    auto run = [this, &asset, call = operation.Invoke, label,
                done = operation.Done.empty() ? label + " done" : operation.Done] {
        try {
            call(asset);
        } catch (const std::exception& error) {
            Debug::LogException(error);
            Tell(label + " failed: " + error.what());
            // Without this return the success message would replace the failure just told.
            return;
        }
        Tell(done);
    };
    if (operation.Confirmation.empty())
        run();
    else
        Ask(operation.Confirmation, label, run);
}

void GUIConfig::TrySaveVariables() {
    for (const Ref<GUIInputConfig>& editor : savedFields) {
        // Only variables marked Conflict can raise the warning; the others are saved without
        // asking. Editors that are gone or not bound to an asset are passed over.
        if (!editor || editor->ConflictingVariable != VariableType::Conflict || !editor->FieldObject)
            continue;
        // Compares the asset's present value with the one in the editor. The first difference is
        // enough to show the warning, and this call then saves nothing.
        if (!editor->SameValue(editor->FieldInfo.Get(*editor->FieldObject), editor->GetInputField())) {
            if (WarningPanel) WarningPanel->SetActive(true);
            return;
        }
    }
    SaveVariables();
}

void GUIConfig::SaveVariables() {
    // There may be no complete set of values to save here, but the player still gets back to the
    // game.
    if (!started) {
        Debug::LogError("The console did not start, so nothing was saved");
        GoToGame();
        return;
    }
    if (SaveEdits()) GoToGame();
}

bool GUIConfig::SaveEdits() {
    // Every value is checked and written before any asset changes: a refused value or a failed
    // write leaves the game's configuration as it was, and the console stays open to say so. Every
    // refused value is marked on its editor at once, with the reason.
    struct Edit {
        // Borrowed for the length of this call; the edit does not own the editor.
        GUIInputConfig* editor;
        std::any value;
        std::string file;
    };
    std::vector<Edit> edits;
    int refused = 0;
    for (std::size_t i = 0; i < savedFields.size(); ++i) {
        GUIInputConfig* editor = savedFields[i].Get();
        if (!editor || !editor->FieldObject) continue;
        std::any value = editor->GetInputField();
        const std::string reason = Refusal(editor->FieldInfo, *editor->FieldObject, value,
                                           "the console's " + editor->FieldInfo.Name + " value");
        // Called for accepted values too, with an empty reason, so each editor hears the outcome
        // of this attempt and not only the refused ones.
        editor->ShowProblem(reason);
        if (!reason.empty()) {
            ++refused;
            continue;
        }
        edits.push_back({editor, std::move(value), savedFieldFiles[i]});
    }
    if (refused > 0) {
        SetStatus(refused == 1 ? "Nothing was saved: one value is refused (marked in red)"
                               : "Nothing was saved: " + std::to_string(refused) +
                                     " values are refused (marked in red)");
        return false;
    }
    try {
        for (const Edit& edit : edits) edit.editor->SaveFieldInPrefs(edit.value, edit.file, SavePath);
    } catch (const std::exception& error) {
        Debug::LogError(std::string("The console values were not saved: ") + error.what());
        SetStatus(std::string("Nothing was saved: ") + error.what());
        return false;
    }
    // Reached only when every value was accepted and every write went through, so the assets
    // change together.
    for (const Edit& edit : edits) edit.editor->FieldInfo.Set(*edit.editor->FieldObject, edit.value);
    try {
        // Goes over all variables again, now from the assets, and writes the flag that lets a
        // later start apply the values. The edits are already in their files and in the assets, so
        // a failure here is logged and the method still returns true.
        SaveValues();
    } catch (const std::exception& error) {
        Debug::LogError(std::string("The console values were applied but not all were saved: ") +
                        error.what());
    }
    return true;
}

void GUIConfig::CancelSave() {
    // Edits stay in the editors until SaveEdits runs, so loading a scene is enough to drop them;
    // no file or asset has to be put back.
    LoadSceneOrReport(GUIConfigSceneManager::SettingsScene);
}

void GUIConfig::ClearDataAndSavePrompt() {
    Ask("Wipe the player's progress and save the values? The progress cannot be brought back.",
        "Clear data & save", [this] { ClearDataAndSave(); });
}

void GUIConfig::ClearDataAndSave() {
    // The player's progress goes only together with a save that really happened.
    if (WarningPanel) WarningPanel->SetActive(false);
    if (!started) {
        Debug::LogError("The console did not start, so nothing was saved and the progress was kept");
        SetStatus("The console did not start, so nothing was saved and the progress was kept");
        return;
    }
    if (!SaveEdits()) {
        // SaveEdits has already set a status with its reason, and this extends it: "Nothing was
        // saved: one value is refused (marked in red); the player's progress was kept".
        SetStatus(Status() + "; the player's progress was kept");
        return;
    }
    const bool wiped = DeleteProgressFile();
    // The way to the game is handed over as the follow-up, so the player can read the message
    // first and leaves with OK. Without a dialog panel, Tell goes on at once.
    Tell(wiped ? "The player's progress was wiped and the values were saved."
               : "The values were saved; there was no player progress to wipe.",
         [this] { GoToGame(); });
}

void GUIConfig::SetVariablesToDefaultPrompt() {
    if (WarningPanelDefault) WarningPanelDefault->SetActive(true);
}

void GUIConfig::SetVariablesToDefault() {
    if (!started) {
        Debug::LogError("The console did not start, so no defaults were restored");
        return;
    }
    for (const ConfiguratorFields& entry : configuratorFields)
        for (const FieldInfoData& variable : entry.FieldInfoDatas) {
            std::any value =
                variable.GUIInputConfig->LoadFieldFromPrefs(FileNameOf(variable), SavePathDefault);
            // A variable whose default could not be loaded keeps its present value.
            if (value.has_value()) variable.Field.Set(*variable.Configuration.asset, value);
        }
    // Saved before anything is wiped: if a write throws here, the progress file and the
    // preferences are still untouched.
    SaveValues();
    DeleteProgressFile();
    PlayerPrefs::DeleteAll();
    PlayerPrefs::Save();
    // The scene load below replaces this console, so the message is left for the next Awake to
    // show.
    noticeForNextStart = "Every value was restored to its first-seen default and all player data was wiped";
    Debug::Log(noticeForNextStart);
    LoadSceneOrReport(GUIConfigSceneManager::SettingsScene);
}

void GUIConfig::GoToGame() {
    // Without its settings (a console that did not start) the way back is the scene it came from.
    std::string scene = guiConfigSO.MainScene;
    const GUIConfigSceneManager* manager = GUIConfigSceneManager::Current();
    // The settings' own scene comes first; the last game scene is asked for only when that name is
    // empty and a manager exists.
    if (scene.empty() && manager) scene = manager->LastGameScene();
    LoadSceneOrReport(scene);
}

bool GUIConfig::DeleteProgressFile() const {
    const std::filesystem::path progress = Utility::PlayerProgressHelper::SaveFilePath(root);
    std::error_code ignored;
    // True only when a file was there and has been removed, which ClearDataAndSave uses to choose
    // its message. Errors do not throw; they give false.
    return std::filesystem::exists(progress, ignored) && std::filesystem::remove(progress, ignored);
}

// ---------------------------------------------------------------- dialog and status

void GUIConfig::Ask(const std::string& question, const std::string& acceptLabel,
                    std::function<void()> accept) {
    // Without a panel no question can be shown, and the action runs at once as if it had been
    // accepted.
    if (!DialogPanel) {
        accept();
        return;
    }
    if (DialogText) DialogText->text = question;
    if (DialogAcceptText) DialogAcceptText->text = acceptLabel;
    if (DialogBack) DialogBack->SetActive(true);
    // There is one slot for the action: asking or telling again before an answer replaces it, and
    // the earlier action does not run.
    dialogAction = std::move(accept);
    DialogPanel->SetActive(true);
}

void GUIConfig::Tell(const std::string& message, std::function<void()> then) {
    SetStatus(message);
    if (!DialogPanel) {
        if (then) then();
        return;
    }
    if (DialogText) DialogText->text = message;
    if (DialogAcceptText) DialogAcceptText->text = "OK";
    // A message has no way back, so a follow-up such as going to the game is reached through OK.
    // Ask turns the button on again for its questions.
    if (DialogBack) DialogBack->SetActive(false);
    dialogAction = std::move(then);
    DialogPanel->SetActive(true);
}

void GUIConfig::AcceptDialog() {
    // Taken first: the action may ask or tell again.
    std::function<void()> action = std::exchange(dialogAction, {});
    // Hidden before the action runs. An accepted command ends in Tell, which opens the same panel;
    // hiding it afterwards would close that message unread.
    if (DialogPanel) DialogPanel->SetActive(false);
    if (action) action();
}

void GUIConfig::CloseDialog() {
    // Closing drops the action, so what the dialog asked about does not happen and cannot be run
    // by a later accept.
    dialogAction = {};
    if (DialogPanel) DialogPanel->SetActive(false);
}

void GUIConfig::SetStatus(const std::string& text) {
    // Kept even when there is no label, because ClearDataAndSave reads it back through Status().
    status = text;
    if (StatusText) {
        StatusText->text = text;
        // An empty text hides the label, and it is not logged below either.
        StatusText->gameObject()->SetActive(!text.empty());
    }
    if (!text.empty()) Debug::Log("Console: " + text);
}

const std::string& GUIConfig::Status() const {
    return status;
}

// ---------------------------------------------------------------- log panel

void GUIConfig::OpenConsole() {
    if (console) console->SetActive(true);
    // Filled at each opening, so entries logged since the last one are included. The dropdown's
    // choice is kept; without a dropdown the order is ascending.
    FillConsole(sortDropdown ? sortDropdown->value() : static_cast<int>(SortType::Ascending));
}

void GUIConfig::CloseConsole() {
    if (console) console->SetActive(false);
}

void GUIConfig::Sort(int value) {
    FillConsole(value);
}

void GUIConfig::FillConsole(int sortType) {
    if (!logPanel) return;
    const GUIConfigSceneManager* manager = GUIConfigSceneManager::Current();
    // The panel is filled even without a manager; it then gets a null log, which Fill has to
    // accept.
    logPanel->Fill(manager ? &manager->LOG() : nullptr, sortType);
}

void GUIConfig::ShareLog() {
    const GUIConfigSceneManager* manager = GUIConfigSceneManager::Current();
    // Without a manager an empty text is shared, and whatever message comes back is logged in the
    // same way.
    const ShareResult result = Share::Text(manager ? BuildShareText(manager->LOG()) : std::string());
    if (!result.message.empty()) Debug::Log(result.message);
}

}  // namespace VornExtensions::ConfigGUI
