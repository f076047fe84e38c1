// The configuration console: finding the marked variables, the value files on first and later
// runs, the editors and their labels, saving with and without conflicts, cancel and the reset to
// first-seen defaults.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "tests/vorn/config_gui/ConsoleFixture.h"
#include "utility/PlayerProgressHelper.h"
#include "vorn/config_gui/EditorTemplates.h"
#include "vorn/config_gui/SplitCamelCase.h"
#include "vorn/config_gui/input_types/BoolType.h"
#include "vorn/config_gui/input_types/FloatType.h"
#include "vorn/config_gui/input_types/IntType.h"
#include "vorn/config_gui/input_types/StringType.h"
#include "vorn/config_gui/input_types/Vector3Type.h"

using namespace VornExtensions::ConfigGUI::Testing;
using namespace VornExtensions::ConfigGUI;

namespace {

// Drives the configuration console from opening to saving, cancelling and resetting, using a probe
// asset whose fields have known values. A test may prepare value files or settings first, then
// opens the settings scene, types into editors or presses buttons, and compares three places: the
// probe in memory, the files under SAVE and those under DEFAULT. Scene changes take effect at the
// next world step, and a console pointer is no longer usable after its scene has been left, so
// tests that reopen the console fetch it again.
class ProbeConsoleTest : public ConsoleTest {
protected:
    ProbeConsoleTest() {
        settings.MainScene = "Main";
        settings.ExtensionTypes = EditorTemplates::All();
    }

    // The settings and asset list are supplied through functions, so a test can alter its settings
    // up to the moment of opening. The probe is shared, not copied: what the console saves is
    // visible in the test's own object.
    GUIConfigSetup ProbeSetup() {
        GUIConfigSetup setup;
        setup.settings = [this] { return settings; };
        setup.configurations = [this] { return std::vector<ConfigurationAsset>{{"Probe", probe}}; };
        setup.marks = &ProbeMarks();
        return setup;
    }

    // Can be called again within a test for a second run. The returned pointer belongs to the
    // console of the scene just loaded and replaces earlier ones.
    GUIConfig* Open() {
        RegisterGUIConfiguratorSettingsScene(world, ProbeSetup());
        world.LoadScene(GUIConfigSceneManager::SettingsScene);
        return world.FindObjectOfType<GUIConfig>();
    }

    // The index follows the order in which the probe's fields are marked: 0 is Enabled, 1
    // MergeCount, 2 FlipDuration, 3 Title, 6 Spawn and 8 Seed. An index out of range throws, and
    // asking for the wrong editor type gives null.
    template <class E>
    E* Editor(GUIConfig* console, size_t index) {
        return dynamic_cast<E*>(console->savedFields.at(index).Get());
    }

    // Types into a text input and leaves it, as a tester does.
    static void Type(Engine::UI::InputField* input, const std::string& text) {
        input->ActivateInputField();
        input->SetText(text);
        input->DeactivateInputField();
    }

    // Presses the shown button with this label, as a tester's tap does.
    void Press(const std::string& label) {
        for (Engine::UI::Button* button : world.FindObjectsOfType<Engine::UI::Button>()) {
            // The label search includes inactive children, so visibility is decided by the
            // button's own state in the hierarchy. This keeps a button in a hidden panel from
            // being pressed.
            auto* text = button->gameObject()->GetComponentInChildren<Engine::UI::Text>(true);
            if (text && text->text == label && button->gameObject()->activeInHierarchy()) {
                button->onClick.Invoke();
                // Stops after one press. The click may change panels or scenes, so the list
                // gathered before it should not be walked any further.
                return;
            }
        }
        ADD_FAILURE() << "no button \"" << label << "\" on screen";
    }

    // Tests that need shipped values again assign into this object and keep the pointer, so the
    // setup goes on referring to the same asset.
    std::shared_ptr<ProbeConfiguration> probe = std::make_shared<ProbeConfiguration>();
    GUIConfigSO settings;
};

}  // namespace

TEST(SplitCamelCase, BuildsTheLabels) {
    struct Case {
        const char* name;
        bool isField;
        const char* label;
    };
    // A field gets a colon and a command does not, so even an empty field name yields ":". In a
    // run of capitals the break comes before the last one if a lower-case letter follows, as in
    // "HTML Parser" and "A Bc". The accented names check that letters of more than one byte are
    // capitalized and kept whole.
    const Case cases[] = {
        {"MergeCount", true, "Merge Count:"},
        {"SkipColorsThatAreNotOnBoard", true, "Skip Colors That Are Not On Board:"},
        {"HTMLParser", true, "HTML Parser:"},
        {"ClearAllGameFiles", false, "Clear All Game Files"},
        {"minMergeShake", true, "Min Merge Shake:"},
        {"value2D", true, "Value 2D:"},
        {"ABc", false, "A Bc"},
        {"X", true, "X:"},
        {"", true, ":"},
        {"größeWert", false, "Größe Wert"},
        {"éclairTime", false, "Éclair Time"},
        {"ÄrgerZahl", false, "Ärger Zahl"},
    };
    for (const Case& c : cases) EXPECT_EQ(SplitCamelCase(c.name, c.isField), c.label) << c.name;
}

TEST_F(ProbeConsoleTest, FirstRunWritesEveryVariableToSaveAndDefaultFiles) {
    GUIConfig* console = Open();
    ASSERT_TRUE(console->Started());

    // File names are built from the field and the asset name. Whole floats keep their ".0" in the
    // file while integers have none, so the text differs between Offset and GridSize although the
    // numbers are equal.
    const std::pair<const char*, const char*> expected[] = {
        {"GUI_Enabled_Probe", R"({"value":true})"},
        {"GUI_MergeCount_Probe", R"({"value":8})"},
        {"GUI_FlipDuration_Probe", R"({"value":0.15})"},
        {"GUI_Title_Probe", R"({"value":"abc"})"},
        {"GUI_Offset_Probe", R"({"value":{"x":1.0,"y":2.0}})"},
        {"GUI_GridSize_Probe", R"({"value":{"x":1,"y":2}})"},
        {"GUI_Spawn_Probe", R"({"value":{"x":1.0,"y":2.0,"z":3.0}})"},
        {"GUI_Cell_Probe", R"({"value":{"x":1,"y":2,"z":3}})"},
        {"GUI_Seed_Probe", R"({"value":42})"},
        {"GUI_HTMLParser_Probe", R"({"value":"html"})"},
    };
    // On a first run both folders get the same text, because the values found in the asset are
    // also the first-seen defaults.
    for (const auto& [file, json] : expected) {
        EXPECT_EQ(ReadFile(SaveFile(file)), json) << file;
        EXPECT_EQ(ReadFile(DefaultFile(file)), json) << file;
    }
    // This flag records that value files exist, which is what a later run looks at before applying
    // them.
    EXPECT_EQ(ReadFile(Data("GUICONFIG_SAVE")), R"({"Exists":true})");
    // Both paths end in a slash, so a file name can be appended directly.
    EXPECT_EQ(console->SavePath, data.path().string() + "/GUI_CONFIG_DATA/SAVE/");
    EXPECT_EQ(console->SavePathDefault, data.path().string() + "/GUI_CONFIG_DATA/DEFAULT/");
}

TEST_F(ProbeConsoleTest, EditorsShowTheValuesUnderOneHeaderWithTheirLabels) {
    GUIConfig* console = Open();
    ASSERT_EQ(console->savedFields.size(), 10u);
    const char* labels[] = {"Enabled:",   "Merge Count:", "Flip Duration:", "Title:", "Offset:",
                            "Grid Size:", "Spawn:",       "Cell:",          "Seed:",  "HTML Parser:"};
    for (size_t i = 0; i < 10; ++i) {
        // The label is the row's first text; the inputs come after it.
        auto texts = console->savedFields[i]->GetComponentsInChildren<Engine::UI::Text>();
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts.front()->text, labels[i]) << i;
    }
    EXPECT_TRUE(Editor<BoolType>(console, 0)->toggle->isOn());
    EXPECT_EQ(Editor<IntType>(console, 1)->valueInput->text(), "8");
    // The editor shows "3" where the value file holds 3.0: the text for people and the text for
    // the file are formatted differently.
    EXPECT_EQ(Editor<Vector3Type>(console, 6)->zInput->text(), "3");

    auto headers = world.FindObjectsOfType<HeaderController>();
    ASSERT_EQ(headers.size(), 2u) << "the probe's variables and its one parameterless command";
    EXPECT_EQ(headers[0]->fieldName->text, "Probe");
    EXPECT_EQ(headers[0]->content->children().size(), 10u);
    // The header grows with its content: one row height for each of the ten variables plus a fixed
    // 200.
    EXPECT_FLOAT_EQ(headers[0]->header->rect().height, 10 * EditorTemplates::RowHeight + 200);
    EXPECT_EQ(headers[1]->fieldName->text, "Methods");
}

// The probe marks two operations, ResetProbe and SetLevel. A button has no way to supply an
// argument, so one button is built, and its label follows the rule for commands without a colon.
TEST_F(ProbeConsoleTest, CommandButtonsCallParameterlessOperationsOnly) {
    GUIConfig* console = Open();
    auto buttons = world.FindObjectsOfType<MethodType>();
    ASSERT_EQ(buttons.size(), 1u) << "SetLevel takes a parameter and gets no button";
    EXPECT_EQ(buttons[0]->buttonText->text, "Reset Probe");
    buttons[0]->button->onClick.Invoke();
    EXPECT_EQ(probe->resets, 1);
    (void)console;
}

TEST_F(ProbeConsoleTest, SecondRunAppliesSavedValuesBeforeTheEditorsAreBuilt) {
    Open();
    // Leaves the console so that the next opening is a real second run. The flag file written by
    // the first run stays in place.
    world.LoadScene("Main");
    WriteFile(SaveFile("GUI_MergeCount_Probe"), R"({"value":12})");
    WriteFile(SaveFile("GUI_Spawn_Probe"), R"({"value":{"x":4.5,"y":-1.0,"z":0.25}})");
    WriteFile(SaveFile("GUI_Enabled_Probe"), "");  // empty: the type's zero
    WriteFile(SaveFile("GUI_Title_Probe"), "");    // empty text: the field is left as it is
    *probe = ProbeConfiguration{};                 // the asset as a new build ships it

    GUIConfig* console = Open();
    // The probe was put back to 8 just before, so 12 can have come from the saved file alone. The
    // editor shows 12 as well, which means the value was applied before the editor read the field.
    EXPECT_EQ(probe->MergeCount, 12);
    EXPECT_EQ(probe->Spawn, glm::vec3(4.5f, -1.0f, 0.25f));
    EXPECT_FALSE(probe->Enabled);
    EXPECT_EQ(probe->Title, "abc");
    EXPECT_EQ(Editor<IntType>(console, 1)->valueInput->text(), "12");
    EXPECT_FALSE(Editor<BoolType>(console, 0)->toggle->isOn());
    // Opening writes the fields back, so the emptied files hold proper JSON again: false for the
    // boolean, which took its zero, and "abc" for the text, which was left alone.
    EXPECT_EQ(ReadFile(SaveFile("GUI_Enabled_Probe")), R"({"value":false})");
    EXPECT_EQ(ReadFile(SaveFile("GUI_Title_Probe")), R"({"value":"abc"})") << "re-saved from the field";
    EXPECT_EQ(ReadFile(DefaultFile("GUI_MergeCount_Probe")), R"({"value":8})") << "defaults stay first-seen";
}

// The file is valid JSON, but it holds text where a whole number is needed. The field keeps its 8
// and the problem is reported by file name.
TEST_F(ProbeConsoleTest, UnreadableSaveFileLeavesTheFieldAndWarns) {
    Open();
    world.LoadScene("Main");
    WriteFile(SaveFile("GUI_MergeCount_Probe"), R"({"value":"twelve"})");
    LogRecorder log;
    Open();
    EXPECT_EQ(probe->MergeCount, 8);
    EXPECT_TRUE(log.Contains("GUI_MergeCount_Probe holds no readable value"));
}

// The flag and a saved 30 are both present, yet the probe keeps 8 and no further value files
// appear. The setting switches off the work at opening, not saving by hand.
TEST_F(ProbeConsoleTest, WithoutSerializeChangesAfterBuildNothingIsAppliedOrWrittenAtStart) {
    settings.SerializeChangesAfterBuild = false;
    WriteFile(Data("GUICONFIG_SAVE"), R"({"Exists":true})");
    WriteFile(SaveFile("GUI_MergeCount_Probe"), R"({"value":30})");

    GUIConfig* console = Open();
    EXPECT_EQ(probe->MergeCount, 8);
    EXPECT_FALSE(std::filesystem::exists(SaveFile("GUI_Seed_Probe")));
    EXPECT_FALSE(console->ResetToDefaultButton->activeSelf());

    Type(Editor<IntType>(console, 1)->valueInput.Get(), "9");
    console->TrySaveVariables();
    EXPECT_EQ(probe->MergeCount, 9);
    EXPECT_EQ(ReadFile(SaveFile("GUI_MergeCount_Probe")), R"({"value":9})");
    // Opening wrote no default in this mode, so the first explicit save creates the file, and the
    // default becomes the saved 9, not the 8 the asset started with.
    EXPECT_EQ(ReadFile(DefaultFile("GUI_MergeCount_Probe")), R"({"value":9})");
    EXPECT_EQ(ReadFile(Data("GUICONFIG_SAVE")), R"({"Exists":true})");
}

// An empty flag file counts as no earlier run, and the console replaces it with a readable one
// even though automatic serializing is off.
TEST_F(ProbeConsoleTest, EmptyFlagFileIsResetAndNoSavedValueIsApplied) {
    WriteFile(Data("GUICONFIG_SAVE"), "");
    WriteFile(SaveFile("GUI_MergeCount_Probe"), R"({"value":30})");
    settings.SerializeChangesAfterBuild = false;
    GUIConfig* console = Open();
    EXPECT_FALSE(console->SerializeExists.Exists);
    EXPECT_EQ(ReadFile(Data("GUICONFIG_SAVE")), R"({"Exists":false})");
    EXPECT_EQ(probe->MergeCount, 8);
}

TEST_F(ProbeConsoleTest, SavingNormalChangesWritesTheAssetAndFilesAndGoesToTheGame) {
    GUIConfig* console = Open();
    // The spaces around the number are dropped. The other inputs cover a negative value in one
    // component of a vector, whose neighbours must keep 1 and 3, and quotes, which have to be
    // escaped in the file.
    Type(Editor<IntType>(console, 1)->valueInput.Get(), " 11 ");
    Type(Editor<Vector3Type>(console, 6)->yInput.Get(), "-0.5");
    Type(Editor<StringType>(console, 3)->valueInput.Get(), "say \"hi\"");
    Editor<BoolType>(console, 0)->toggle->SetIsOn(false);

    console->TrySaveVariables();
    // None of the changed fields is marked Conflict, so the save goes straight through without a
    // question.
    EXPECT_FALSE(console->WarningPanel->activeSelf());
    EXPECT_EQ(probe->MergeCount, 11);
    EXPECT_EQ(probe->Spawn, glm::vec3(1.0f, -0.5f, 3.0f));
    EXPECT_EQ(probe->Title, "say \"hi\"");
    EXPECT_FALSE(probe->Enabled);
    EXPECT_EQ(ReadFile(SaveFile("GUI_Title_Probe")), R"({"value":"say \"hi\""})");
    EXPECT_EQ(ReadFile(SaveFile("GUI_Spawn_Probe")), R"({"value":{"x":1.0,"y":-0.5,"z":3.0}})");
    // The default file keeps its first value; saving changes the SAVE copy when a default already
    // exists.
    EXPECT_EQ(ReadFile(DefaultFile("GUI_MergeCount_Probe")), R"({"value":8})");

    // The save asks for the game scene, and the step carries out the change.
    world.Step();
    EXPECT_EQ(world.GetActiveScene().name, "Main");
}

// The second text has eleven digits, more than a 32-bit int can hold, so it is refused like text
// that is no number. The kept value is the 12 typed just before, not the original 8.
TEST_F(ProbeConsoleTest, TextThatIsNoNumberKeepsThePreviousValueAndIsLogged) {
    GUIConfig* console = Open();
    LogRecorder log;
    auto* count = Editor<IntType>(console, 1);
    Type(count->valueInput.Get(), "12");
    Type(count->valueInput.Get(), "99999999999");
    EXPECT_EQ(std::any_cast<int>(count->GetInputField()), 12);
    EXPECT_EQ(count->valueInput->text(), "12") << "the input shows the kept value again";
    // Exactly one entry shows that the valid 12 was accepted silently and the refused text was
    // reported once.
    ASSERT_EQ(log.Count(Engine::LogType::Exception), 1u);
    EXPECT_TRUE(log.Contains("is not a whole number"));
}

// A keyboard with a decimal comma types "0,25": a quarter, never 25.
TEST_F(ProbeConsoleTest, ACommaIsTakenAsTheDecimalSeparator) {
    GUIConfig* console = Open();
    auto* duration = Editor<FloatType>(console, 2);
    Type(duration->valueInput.Get(), "0,25");
    EXPECT_EQ(std::any_cast<float>(duration->GetInputField()), 0.25f);
    // The accepted text is rewritten with a dot, so the input shows the number as it was
    // understood.
    EXPECT_EQ(duration->valueInput->text(), "0.25");
    EXPECT_EQ(ParseFloat(" 1,5 "), 1.5f);
    // One separator is the limit. Two commas, or a dot together with a comma, are refused instead
    // of being read as digit grouping.
    EXPECT_THROW(ParseFloat("1,5,0"), ParseError);
    EXPECT_THROW(ParseFloat("1.5,0"), ParseError);
}

// Seed is marked Conflict, and changing it from 42 to 7 holds back the entire save. The ordinary
// change of MergeCount to 3 waits too, so the asset is never left half updated.
TEST_F(ProbeConsoleTest, ChangedConflictVariableShowsTheWarningInsteadOfSaving) {
    GUIConfig* console = Open();
    Type(Editor<IntType>(console, 8)->valueInput.Get(), "7");
    Type(Editor<IntType>(console, 1)->valueInput.Get(), "3");

    console->TrySaveVariables();
    EXPECT_TRUE(console->WarningPanel->activeSelf());
    EXPECT_EQ(probe->Seed, 42);
    EXPECT_EQ(probe->MergeCount, 8);
    EXPECT_EQ(ReadFile(SaveFile("GUI_Seed_Probe")), R"({"value":42})");
    world.Step();
    EXPECT_EQ(world.GetActiveScene().name, GUIConfigSceneManager::SettingsScene);

    // A progress file is created first so that its removal can be observed. ClearDataAndSave then
    // wipes it and writes both waiting changes.
    const auto progress = Utility::PlayerProgressHelper::SaveFilePath(data.path());
    WriteFile(progress, "progress");
    console->ClearDataAndSave();
    EXPECT_FALSE(std::filesystem::exists(progress));
    EXPECT_EQ(probe->Seed, 7);
    EXPECT_EQ(probe->MergeCount, 3);
    EXPECT_EQ(ReadFile(SaveFile("GUI_Seed_Probe")), R"({"value":7})");
}

// One tap must not wipe a player's progress: the console asks, and says what it did.
TEST_F(ProbeConsoleTest, ClearDataAndSaveAsksFirstAndSaysWhatItDid) {
    GUIConfig* console = Open();
    const auto progress = Utility::PlayerProgressHelper::SaveFilePath(data.path());
    WriteFile(progress, "progress");
    Type(Editor<IntType>(console, 1)->valueInput.Get(), "12");

    Press("Clear data & save");
    ASSERT_TRUE(console->DialogPanel->activeSelf()) << "a question first";
    EXPECT_NE(console->DialogText->text.find("Wipe the player's progress"), std::string::npos);
    // Going back closes the dialog but does not save the typed 12, so the probe still holds 8. The
    // editor keeps the text, which is why the second attempt can save it without typing again.
    Press("Back");
    EXPECT_FALSE(console->DialogPanel->activeSelf());
    EXPECT_TRUE(std::filesystem::exists(progress)) << "going back wipes nothing";
    EXPECT_EQ(probe->MergeCount, 8) << "and saves nothing";

    Press("Clear data & save");
    // Accepting runs the wipe and the save at once, then reuses the same dialog panel for the
    // result. The scene stays until that message is confirmed, since leaving right away would hide
    // it.
    console->AcceptDialog();
    EXPECT_FALSE(std::filesystem::exists(progress));
    EXPECT_EQ(probe->MergeCount, 12);
    ASSERT_TRUE(console->DialogPanel->activeSelf()) << "the console says what it did";
    EXPECT_EQ(console->DialogText->text, "The player's progress was wiped and the values were saved.");
    world.Step();
    EXPECT_EQ(world.GetActiveScene().name, GUIConfigSceneManager::SettingsScene)
        << "until the tester read it";
    Press("OK");
    world.Step();
    EXPECT_EQ(world.GetActiveScene().name, "Main");
}

// A folder where a value file belongs is set aside as an unreadable progress file is, and the
// console works with every variable.
TEST_F(ProbeConsoleTest, AFolderInPlaceOfAValueFileIsSetAside) {
    WriteFile(Data("GUICONFIG_SAVE"), R"({"Exists":true})");
    // Writing a file below the value file's path creates a folder with that name, with content
    // whose survival can be checked.
    WriteFile(SaveFile("GUI_MergeCount_Probe") / "kept" / "note", "mine");
    std::filesystem::create_directories(DefaultFile("GUI_Seed_Probe"));
    LogRecorder log;
    GUIConfig* console = Open();
    ASSERT_TRUE(console->Started());
    EXPECT_EQ(console->savedFields.size(), 10u);
    // The folder is renamed with its contents, never deleted, and a new file with the field's
    // current value takes the freed name. The same happens under DEFAULT.
    EXPECT_EQ(ReadFile(SaveFile("GUI_MergeCount_Probe.bad-1") / "kept" / "note"), "mine");
    EXPECT_EQ(ReadFile(SaveFile("GUI_MergeCount_Probe")), R"({"value":8})");
    EXPECT_TRUE(std::filesystem::is_directory(DefaultFile("GUI_Seed_Probe.bad-1")));
    EXPECT_EQ(ReadFile(DefaultFile("GUI_Seed_Probe")), R"({"value":42})");
    EXPECT_TRUE(log.Contains("was not a plain file; it was kept as"));
}

TEST_F(ProbeConsoleTest, CancelRebuildsTheEditorsFromTheAssets) {
    // Cancelling does not undo the typed text in place. The scene is loaded again and new editors
    // read the probe, which the typed 5 never reached.
    GUIConfig* console = Open();
    const Engine::Ref<GUIConfig> first(console);
    Type(Editor<IntType>(console, 1)->valueInput.Get(), "5");
    console->CancelSave();
    world.Step();

    // The first console is gone (its successor may well live at the same address).
    EXPECT_FALSE(first.Alive());
    GUIConfig* reopened = world.FindObjectOfType<GUIConfig>();
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(probe->MergeCount, 8);
    EXPECT_EQ(Editor<IntType>(reopened, 1)->valueInput->text(), "8");
}

TEST_F(ProbeConsoleTest, ResetToDefaultsRestoresFirstSeenValuesAndZeroForADeletedDefault) {
    GUIConfig* console = Open();
    Type(Editor<IntType>(console, 1)->valueInput.Get(), "20");
    Type(Editor<IntType>(console, 8)->valueInput.Get(), "1");
    // Saves directly, without the conflict check of TrySaveVariables, so the changed Seed raises
    // no warning here.
    console->SaveVariables();
    world.Step();
    ASSERT_EQ(probe->MergeCount, 20);

    // The step above moved on to the game scene, so the old console pointer must be replaced
    // before it is used again.
    console = Open();
    // Removed after the console has opened, so it is the reset itself that meets the missing file.
    std::filesystem::remove(DefaultFile("GUI_Seed_Probe"));
    const auto progress = Utility::PlayerProgressHelper::SaveFilePath(data.path());
    WriteFile(progress, "progress");
    // A stored preference and a progress file are put in place to show that the reset clears both
    // kinds of player data.
    Engine::PlayerPrefs::SetInt("sound", 1);

    EXPECT_TRUE(console->ResetToDefaultButton->activeSelf());
    // The prompt only shows the question; the reset happens in the separate call that follows.
    console->SetVariablesToDefaultPrompt();
    EXPECT_TRUE(console->WarningPanelDefault->activeSelf());
    console->SetVariablesToDefault();

    // MergeCount goes from the saved 20 back to 8, read from its default file. Seed has no such
    // file any more, so it becomes 0 rather than 42, and that zero is written out as its new
    // default.
    EXPECT_EQ(probe->MergeCount, 8);
    EXPECT_EQ(probe->Seed, 0) << "a missing default file gives the type's zero";
    EXPECT_EQ(ReadFile(DefaultFile("GUI_Seed_Probe")), R"({"value":0})");
    EXPECT_EQ(ReadFile(SaveFile("GUI_MergeCount_Probe")), R"({"value":8})");
    EXPECT_FALSE(std::filesystem::exists(progress));
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("sound"));
    world.Step();
    EXPECT_EQ(world.GetActiveScene().name, GUIConfigSceneManager::SettingsScene);
    // The reset loads the settings scene again, so the status is read from the new console and the
    // message has to survive the change of scene.
    EXPECT_EQ(world.FindObjectOfType<GUIConfig>()->Status(),
              "Every value was restored to its first-seen default and all player data was wiped")
        << "the console that opens again says what the reset did";
}

// The probe comes first in the list and all its fields have editors, yet no editor or header is
// built: one field without support stops the whole start instead of giving a partial console.
TEST_F(ProbeConsoleTest, FieldOfATypeWithoutEditorAbortsTheStart) {
    LogRecorder log;
    auto odd = std::make_shared<OddConfiguration>();
    GUIConfigSetup setup = ProbeSetup();
    setup.configurations = [this, odd] {
        return std::vector<ConfigurationAsset>{{"Probe", probe}, {"Odd", odd}};
    };
    RegisterGUIConfiguratorSettingsScene(world, setup);
    world.LoadScene(GUIConfigSceneManager::SettingsScene);

    GUIConfig* console = world.FindObjectOfType<GUIConfig>();
    EXPECT_FALSE(console->Started());
    EXPECT_TRUE(console->savedFields.empty());
    EXPECT_TRUE(world.FindObjectsOfType<HeaderController>().empty());
    // The expected text takes the type name from FieldType, so the check does not depend on how
    // that name is spelled.
    EXPECT_TRUE(log.Contains(
        "No implemented support for a field of the type: " + FieldType::Of<glm::vec4>().fullName +
        ". You should implement the handling of the given field."));
}

// Checked when the console opens, not at the first save: the other assets' variables still work.
TEST_F(ProbeConsoleTest, AVariableWhoseValueFileCannotExistIsLeftOut) {
    LogRecorder log;
    GUIConfigSetup setup = ProbeSetup();
    // The shortest field names, Seed and Cell, already add nine characters for "GUI_", the name
    // and an underscore, making 204. Since no variable remains, even these are refused.
    const std::string tooLong(195, 'P');  // a name that fits, a value file name that does not
    setup.configurations = [this, tooLong] {
        // The first name contains path separators and could point outside the variable's own file.
        // Both entries share one probe, because the names are what is tested here.
        return std::vector<ConfigurationAsset>{{"../../Probe", probe}, {tooLong, probe}};
    };
    RegisterGUIConfiguratorSettingsScene(world, setup);
    world.LoadScene(GUIConfigSceneManager::SettingsScene);

    GUIConfig* console = world.FindObjectOfType<GUIConfig>();
    // The console starts normally, unlike with an unsupported field type: a bad file name costs
    // the variable concerned, not the whole console.
    EXPECT_TRUE(console->Started());
    EXPECT_TRUE(console->savedFields.empty());
    EXPECT_TRUE(log.Contains("The configuration asset name '../../Probe'"));
    EXPECT_TRUE(log.Contains("The value file name 'GUI_"));
    EXPECT_TRUE(log.Contains("the console leaves the variable out"));
    // The folder exists but holds nothing, so the refused names were sorted out before a file was
    // written.
    EXPECT_TRUE(std::filesystem::is_empty(data.path() / "GUI_CONFIG_DATA/SAVE"));
    EXPECT_FALSE(std::filesystem::exists(data.path() / "GUI_MergeCount_"));
}
