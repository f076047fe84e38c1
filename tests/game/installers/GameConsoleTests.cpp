// The console on the game's own assets and marks: the shipped settings, the gameplay variables
// with their labels and value files, the developer reset command, and the shared asset instances
// the game scene must bind.
#include <gtest/gtest.h>

#include "configuration/ConfigurationError.h"
#include "configuration/GameplayConfiguration.h"
#include "engine/core/Resources.h"
#include "game/installers/ConfigurationAssets.h"
#include "game/installers/ConfigurationMarks.h"
#include "tests/vorn/config_gui/ConsoleFixture.h"
#include "utility/PlayerProgressHelper.h"
#include "vorn/config_gui/input_types/FloatType.h"
#include "vorn/config_gui/input_types/IntType.h"

using namespace VornExtensions::ConfigGUI::Testing;
using namespace VornExtensions::ConfigGUI;

namespace {

// Runs the configuration console against the shipped assets, with its saved files in the fixture's
// data folder. A test registers and loads the settings scene, types into an editor through
// OnEndEdit and presses Save through TrySaveVariables. The outcome is then read from the shared
// configuration instance, the value file, the editor labels and status, and the active scene.
// Files that the console should find at its start have to be written before the scene is loaded.
class GameConsoleTest : public ConsoleTest {
protected:
    // The configuration instances are shared and static. Without the reset, a MergeCount of 6 set
    // by one test could still be there in the next.
    GameConsoleTest() {
        Engine::Application::SetAssetsPath(std::filesystem::path(STACKFOLD_SOURCE_DIR) / "assets");
        Stackfold::ConfigurationAssets::Reset();
    }

    // The scene has to be registered before it can be loaded by name. The returned console belongs
    // to the world.
    GUIConfig* Open() {
        RegisterGUIConfiguratorSettingsScene(world, Stackfold::ConfigurationMarks::ConsoleSetup());
        world.LoadScene(GUIConfigSceneManager::SettingsScene);
        return world.FindObjectOfType<GUIConfig>();
    }

    // The text under an editor's label: what the console says about its value.
    static std::string Label(GUIConfig* console, size_t index) {
        // The first text under an editor is its label. A refused value adds the reason after a
        // line break in the same text, so comparing the whole string also shows whether a mark is
        // there.
        return console->savedFields[index]->GetComponentsInChildren<Engine::UI::Text>().front()->text;
    }
};

}  // namespace

TEST_F(GameConsoleTest, ShippedSettingsOfferEveryEditorAndLeadToTheMainScene) {
    GUIConfigSO settings = GUIConfigSO::Load();
    EXPECT_TRUE(settings.SerializeChangesAfterBuild);
    EXPECT_EQ(settings.MainScene, "Main");
    ASSERT_EQ(settings.ExtensionTypes.size(), 8u);
    // Entry 3 is checked by name and by the C++ type it edits, which shows that a name in the
    // settings file leads to the matching editor.
    EXPECT_EQ(settings.ExtensionTypes[3].name(), "StringType");
    EXPECT_TRUE(settings.ExtensionTypes[3]->GetInputType() == FieldType::Of<std::string>());
}

TEST_F(GameConsoleTest, UnknownEditorNameIsAnErrorNamingTheField) {
    const auto json = nlohmann::json::parse(R"({"ExtensionTypes": ["BoolType", "ColorType"]})");
    // FAIL is reached only when nothing is thrown. An exception of another type is not caught here
    // and fails the test as well.
    try {
        GUIConfigSO::FromJson(json, "GUIConfigSO.json");
        FAIL() << "an unknown editor must not load";
    } catch (const Stackfold::ConfigurationError& error) {
        // BoolType at index 0 is accepted, so the message has to point at index 1 and repeat the
        // name it could not resolve.
        EXPECT_NE(std::string(error.what()).find("ExtensionTypes[1]"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("ColorType"), std::string::npos) << error.what();
    }
}

TEST_F(GameConsoleTest, GameplayVariablesAreListedInDeclarationOrderWithTheirLabels) {
    RegisterGUIConfiguratorSettingsScene(world, Stackfold::ConfigurationMarks::ConsoleSetup());
    world.LoadScene(GUIConfigSceneManager::SettingsScene);
    GUIConfig* console = world.FindObjectOfType<GUIConfig>();
    ASSERT_TRUE(console->Started());

    // This order also fixes the indices used by the other tests: 2 is the flip duration and 3 the
    // merge count. A variable declared before them shifts both.
    const char* labels[] = {"Skip Colors That Are Not On Board:", "Flip Animation:", "Flip Duration:",
                            "Merge Count:", "Merge All In Stack:"};
    ASSERT_EQ(console->savedFields.size(), 5u);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(console->savedFields[i]->GetComponentsInChildren<Engine::UI::Text>().front()->text,
                  labels[i]);

    auto gameplay = Stackfold::ConfigurationAssets::Get<Stackfold::GameplayConfiguration>();
    ASSERT_TRUE(gameplay);
    // The addresses are compared, not the values: a copy with equal contents would take the edits
    // without the game ever seeing them.
    EXPECT_EQ(console->savedFields[3]->FieldObject, gameplay.get())
        << "the console edits the shared instance";
    // Nothing has been saved by hand yet, so starting the console is enough to write the current
    // value to its file.
    EXPECT_EQ(ReadFile(SaveFile("GUI_MergeCount_Gameplay")),
              "{\"value\":" + std::to_string(gameplay->MergeCount) + "}");

    auto* mergeCount = dynamic_cast<IntType*>(console->savedFields[3].Get());
    mergeCount->OnEndEdit("6");
    console->TrySaveVariables();
    // The value is read through the installer, the way the game scene gets it, rather than through
    // the pointer held above.
    EXPECT_EQ(Stackfold::ConfigurationAssets::Installer()->gameplayConfiguration->MergeCount, 6)
        << "the game scene's installer binds the edited instance";

    auto commands = world.FindObjectsOfType<MethodType>();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0]->buttonText->text, "Clear All Game Files");
}

TEST_F(GameConsoleTest, ClearAllGameFilesDeletesProgressConsoleFilesAndPreferencesButKeepsTheLog) {
    const auto progress = Utility::PlayerProgressHelper::SaveFilePath(data.path());
    WriteFile(progress, "progress");
    WriteFile(Data("GUICONFIG_SAVE"), R"({"Exists":true})");
    WriteFile(SaveFile("GUI_MergeCount_Gameplay"), R"({"value":3})");
    WriteFile(Data("GUICONFIG_LOG"), R"({"Logs":[]})");
    Engine::PlayerPrefs::SetInt("music", 0);

    const auto& operations =
        Stackfold::ConfigurationMarks::Registry().OperationsOf(Stackfold::GameplayConfiguration{});
    ASSERT_EQ(operations.size(), 1u);
    Stackfold::GameplayConfiguration gameplay;
    // The operation is invoked directly, without the console, so no dialog asks first. The way
    // through the button is covered by the last test.
    operations[0].Invoke(gameplay);

    EXPECT_FALSE(std::filesystem::exists(progress));
    EXPECT_FALSE(std::filesystem::exists(Data("GUICONFIG_SAVE")));
    EXPECT_FALSE(std::filesystem::exists(Data("GUI_CONFIG_DATA")));
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("music"));
    EXPECT_TRUE(std::filesystem::exists(Data("GUICONFIG_LOG")));
}

// The console takes what the configuration file would take, and no more: a MergeCount of 0 would
// merge on every drop.
TEST_F(GameConsoleTest, AValueTheLoaderWouldRefuseIsNeitherAppliedNorSaved) {
    // These two files stand for an earlier save whose value has since become unacceptable, so the
    // refusal is tested at the console's start as well as on typing.
    WriteFile(Data("GUICONFIG_SAVE"), R"({"Exists":true})");
    WriteFile(SaveFile("GUI_MergeCount_Gameplay"), R"({"value":0})");
    LogRecorder log;
    RegisterGUIConfiguratorSettingsScene(world, Stackfold::ConfigurationMarks::ConsoleSetup());
    world.LoadScene(GUIConfigSceneManager::SettingsScene);
    GUIConfig* console = world.FindObjectOfType<GUIConfig>();
    ASSERT_TRUE(console->Started());
    auto gameplay = Stackfold::ConfigurationAssets::Get<Stackfold::GameplayConfiguration>();
    // The refused 0 must leave the number from the configuration file in place, so a fresh load is
    // the measure.
    EXPECT_EQ(gameplay->MergeCount,
              Stackfold::Configuration::Load<Stackfold::GameplayConfiguration>()->MergeCount);
    EXPECT_TRUE(log.Contains(SaveFile("GUI_MergeCount_Gameplay").string() +
                             ": field 'MergeCount': expected a positive integer, found 0"));

    // The second half types the same 0 into the editor. It must be refused under the same rule,
    // though the message names the console instead of a file.
    const int before = gameplay->MergeCount;
    dynamic_cast<IntType*>(console->savedFields[3].Get())->OnEndEdit("0");
    console->TrySaveVariables();
    world.Step();
    EXPECT_EQ(gameplay->MergeCount, before);
    // The file began with 0, so finding the accepted number in it shows that the refused one did
    // not stay on disk either.
    EXPECT_EQ(ReadFile(SaveFile("GUI_MergeCount_Gameplay")), "{\"value\":" + std::to_string(before) + "}");
    EXPECT_EQ(world.GetActiveScene().name, GUIConfigSceneManager::SettingsScene) << "the console stays open";
    EXPECT_TRUE(
        log.Contains("the console's MergeCount value: field 'MergeCount': expected a positive integer"));
}

TEST_F(GameConsoleTest, ValuesReachTheGameOnlyAfterTheirFilesAreWritten) {
    RegisterGUIConfiguratorSettingsScene(world, Stackfold::ConfigurationMarks::ConsoleSetup());
    world.LoadScene(GUIConfigSceneManager::SettingsScene);
    GUIConfig* console = world.FindObjectOfType<GUIConfig>();
    auto gameplay = Stackfold::ConfigurationAssets::Get<Stackfold::GameplayConfiguration>();
    const int before = gameplay->MergeCount;
    // A folder where the value file goes: the file cannot be replaced.
    std::filesystem::remove(SaveFile("GUI_MergeCount_Gameplay"));
    // The value file written at the start was removed first, since a folder cannot be created
    // where a file stands. The inner folder keeps this one from being empty, so a plain remove or
    // a rename over it fails.
    std::filesystem::create_directories(SaveFile("GUI_MergeCount_Gameplay") / "blocked");
    LogRecorder log;
    // 6 is an acceptable value, so the write is the one thing that can stop this save.
    dynamic_cast<IntType*>(console->savedFields[3].Get())->OnEndEdit("6");
    console->TrySaveVariables();
    world.Step();
    EXPECT_EQ(gameplay->MergeCount, before);
    EXPECT_TRUE(log.Contains("The console values were not saved"));
    EXPECT_EQ(world.GetActiveScene().name, GUIConfigSceneManager::SettingsScene);
}

// A console whose settings cannot be read saves nothing, so nothing may be lost for it either.
TEST_F(GameConsoleTest, AConsoleThatDidNotStartKeepsTheProgressAndFindsTheWayBack) {
    // The settings file is broken in a copy, so the shipped assets stay untouched.
    TempFolder brokenAssets;
    std::filesystem::copy(std::filesystem::path(STACKFOLD_SOURCE_DIR) / "assets", brokenAssets.path(),
                          std::filesystem::copy_options::recursive);
    // This is valid JSON with a number where a scene name belongs, so reading the settings fails
    // on the type and not on the syntax.
    WriteFile(brokenAssets.path() / "GUIConfigSO.json", R"({"MainScene": 7})");
    Engine::Application::SetAssetsPath(brokenAssets.path());
    const auto progress = Utility::PlayerProgressHelper::SaveFilePath(data.path());
    WriteFile(progress, "the player's progress");
    // The main scene is visited with the manager present before the console opens, because the
    // broken settings cannot name the scene to return to.
    world.LoadScene("Main");
    GUIConfigSceneManager::Create();
    world.Step();
    RegisterGUIConfiguratorSettingsScene(world, Stackfold::ConfigurationMarks::ConsoleSetup());
    world.LoadScene(GUIConfigSceneManager::SettingsScene);
    GUIConfig* console = world.FindObjectOfType<GUIConfig>();
    ASSERT_FALSE(console->Started());
    EXPECT_FALSE(console->WarningPanel->activeSelf());
    EXPECT_FALSE(console->WarningPanelDefault->activeSelf());

    // This is the call that would wipe the progress along with a save. As this console cannot
    // save, the file must keep its exact text.
    console->ClearDataAndSave();
    EXPECT_EQ(ReadFile(progress), "the player's progress");
    console->GoToGame();
    world.Step();
    EXPECT_EQ(world.GetActiveScene().name, "Main");
}

// A Save press marks every refused value on its editor with the reason, all at once, and says so.
TEST_F(GameConsoleTest, EveryRefusedValueIsMarkedOnItsEditorWithTheReason) {
    GUIConfig* console = Open();
    auto gameplay = Stackfold::ConfigurationAssets::Get<Stackfold::GameplayConfiguration>();
    const float duration = gameplay->FlipDuration;
    dynamic_cast<FloatType*>(console->savedFields[2].Get())->OnEndEdit("-0.5");
    dynamic_cast<IntType*>(console->savedFields[3].Get())->OnEndEdit("-3");
    // Both bad values go into a single save, so the check cannot stop at the first one it refuses.
    console->TrySaveVariables();
    world.Step();

    EXPECT_EQ(world.GetActiveScene().name, GUIConfigSceneManager::SettingsScene);
    EXPECT_EQ(gameplay->FlipDuration, duration);
    EXPECT_EQ(Label(console, 2), "Flip Duration:\nexpected a time in seconds of 0 or more, found -0.5");
    EXPECT_EQ(Label(console, 3), "Merge Count:\nexpected a positive integer, found -3");
    EXPECT_EQ(Label(console, 1), "Flip Animation:") << "an accepted value carries no mark";
    EXPECT_EQ(console->Status(), "Nothing was saved: 2 values are refused (marked in red)");
    EXPECT_TRUE(console->StatusText->gameObject()->activeSelf());

    dynamic_cast<FloatType*>(console->savedFields[2].Get())->OnEndEdit("0.2");
    // Saving is all or nothing: 0.2 is accepted and loses its mark, but the -3 still in the other
    // editor holds back the whole save.
    console->TrySaveVariables();
    EXPECT_EQ(Label(console, 2), "Flip Duration:") << "a mended value loses its mark";
    EXPECT_EQ(console->Status(), "Nothing was saved: one value is refused (marked in red)");
    dynamic_cast<IntType*>(console->savedFields[3].Get())->OnEndEdit("4");
    console->TrySaveVariables();
    world.Step();
    EXPECT_EQ(gameplay->MergeCount, 4);
    // With both values accepted the save succeeds, and that is what leaves the console for the
    // main scene. After the refusal above it stayed open.
    EXPECT_EQ(world.GetActiveScene().name, "Main");
}

// The wipe goes only with a save that happened: a refused value keeps the progress.
TEST_F(GameConsoleTest, ARefusedValueWipesNoProgress) {
    const auto progress = Utility::PlayerProgressHelper::SaveFilePath(data.path());
    WriteFile(progress, "the player's progress");
    GUIConfig* console = Open();
    dynamic_cast<IntType*>(console->savedFields[3].Get())->OnEndEdit("0");
    // The prompt opens the dialog and AcceptDialog answers yes, so the player has agreed to the
    // wipe. The refused 0 must still stop it.
    console->ClearDataAndSavePrompt();
    console->AcceptDialog();
    world.Step();
    EXPECT_EQ(ReadFile(progress), "the player's progress");
    EXPECT_EQ(console->Status(),
              "Nothing was saved: one value is refused (marked in red); the player's progress was kept");
    EXPECT_FALSE(console->DialogPanel->activeSelf());
    EXPECT_EQ(world.GetActiveScene().name, GUIConfigSceneManager::SettingsScene);
}

TEST_F(GameConsoleTest, ClearAllGameFilesAsksFirstAndSaysWhatItDeleted) {
    const auto progress = Utility::PlayerProgressHelper::SaveFilePath(data.path());
    WriteFile(progress, "progress");
    GUIConfig* console = Open();
    auto commands = world.FindObjectsOfType<MethodType>();
    ASSERT_EQ(commands.size(), 1u);
    // The click goes through the button's own event, so it takes the path with the question,
    // unlike invoking the operation directly.
    commands[0]->button->onClick.Invoke();
    ASSERT_TRUE(console->DialogPanel->activeSelf());
    EXPECT_NE(console->DialogText->text.find("Delete all game files"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(progress)) << "nothing goes before the answer";
    console->CloseDialog();
    EXPECT_TRUE(std::filesystem::exists(progress));

    // Closing the dialog dropped the first request, so the command has to be pressed again before
    // there is anything to accept.
    commands[0]->button->onClick.Invoke();
    console->AcceptDialog();
    EXPECT_FALSE(std::filesystem::exists(progress));
    // The panel stays open after the answer, now showing the result instead of the question, and
    // the status line repeats the same text.
    EXPECT_TRUE(console->DialogPanel->activeSelf());
    EXPECT_NE(console->DialogText->text.find("All game files were deleted"), std::string::npos);
    EXPECT_EQ(console->Status(), console->DialogText->text);
}
