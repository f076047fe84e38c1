// The settings popup in the real game scene, played through the pointer: the HUD's gear opens
// it, each switch writes its flag into the saved progress, Done closes it with the level as it
// was, and the version line leads to the developer console only when held.
#include <gtest/gtest.h>

#include "engine/analytics/PlayDataPublisherSdk.h"
#include "engine/input/Input.h"
#include "engine/platform/Haptics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/board/BoardPalette.h"
#include "game/gui/SettingsMenu.h"
#include "game/signals/Accessibility.h"
#include "game/templates/TemplateRegistry.h"
#include "game/visuals/CameraManager.h"
#include "tests/game/core/GameFixture.h"
#include "vorn/auto_gui/screens/ScreenController.h"
#include "vorn/config_gui/GUIConfigSceneManager.h"

namespace Stackfold::Testing {

using VornExtensions::AutoGUI::ID;
using ConsoleManager = VornExtensions::ConfigGUI::GUIConfigSceneManager;

// Drives the settings popup with injected pointer events in a running game. StartPlaying brings a
// level to Gameplay and fetches the screen controller, OpenSettings walks from the gear through
// the pause menu to the popup, and CentreOf and Tap turn a module id into a press at its pixel
// position. Results are read from the saved progress text, from objects in the container and from
// the global haptics and accessibility state. Tests that restart reset the session and start
// again, so container objects have to be resolved afresh afterwards.
class SettingsPopup : public GameFixture {
protected:
    // Haptics and reduced motion are static state that outlives the session. Taps on the switches
    // change it, so it is put back here; otherwise the next test could begin with muted pulses or
    // a camera that does not shake.
    void TearDown() override {
        Engine::Haptics::SetEnabled(true);
        Accessibility::SetReducedMotion(false);
        GameFixture::TearDown();
    }

    // The progress has to be given before Start, so that the game loads it. The return type must
    // stay void, because ASSERT_TRUE returns without a value.
    void StartPlaying() {
        GivenProgress(3, 200);
        Start(OpenLevel());
        ASSERT_TRUE(RunUntilState(GameState::Gameplay));
        world->RunFor(0.5f);
        screens = Container().Resolve<VornExtensions::AutoGUI::ScreenController>();
    }

    // Returns the first opened screen of this type, or nullptr when there is none, so tests use it
    // both to reach a screen and to show that it is closed. Empty entries in the list are skipped.
    GUIScreen* Open(GUIScreenType type) {
        for (const auto& screen : screens->OpenedScreens())
            if (screen && screen->GUIScreenType == type) return screen.Get();
        return nullptr;
    }
    // The centre of the module's widget on the screen, in pixels (y up), as the pointer sees it.
    glm::vec2 CentreOf(GUIScreenType type, ID id) {
        // ASSERT macros cannot be used in a function that returns a value, so a failed lookup
        // records an EXPECT failure and returns an empty vector. The test is marked as failed, but
        // it runs on.
        GUIScreen* screen = Open(type);
        EXPECT_NE(screen, nullptr);
        if (!screen) return {};
        auto* module = screen->GetModule(id);
        EXPECT_NE(module, nullptr);
        if (!module) return {};
        EXPECT_TRUE(module->gameObject()->activeInHierarchy()) << ToString(id) << " is not shown";
        // The layout is brought up to date first, since the corners read below are only as current
        // as the last canvas update.
        Engine::UI::Canvas::ForceUpdateCanvases();
        auto* rect = static_cast<Engine::UI::RectTransform*>(module->gameObject()->transform());
        // The mean of the four corners is the centre, also for a scaled or rotated widget. Corners
        // (0,0), (0,40), (100,40) and (100,0) add up to (200,80), which gives (50,20).
        glm::vec2 sum(0);
        for (const glm::vec3& corner : rect->GetWorldCorners()) sum += glm::vec2(corner);
        return sum / 4.0f;
    }
    // Presses and releases at the same point with game time in between, then runs half a second so
    // that the result can show. The default of 0.05 seconds counts as a tap; the version line
    // tests pass 2 seconds for a hold.
    void Tap(glm::vec2 at, float holdSeconds = 0.05f) {
        Engine::Input::InjectPointer(Engine::PointerPhase::Down, at);
        world->RunFor(holdSeconds);
        Engine::Input::InjectPointer(Engine::PointerPhase::Up, at);
        world->RunFor(0.5f);
    }
    // During a level the gear opens the pause menu, whose Settings opens the popup.
    void OpenSettings() {
        Tap(CentreOf(GUIScreenType::Gameplay, ID::GameplaySettingsButton));
        ASSERT_NE(Open(GUIScreenType::Pause), nullptr) << "the gear opens the pause menu";
        world->RunFor(0.3f);
        Tap(CentreOf(GUIScreenType::Pause, ID::PauseSettingsButton));
        ASSERT_NE(Open(GUIScreenType::Settings), nullptr) << "the pause menu opens the settings";
        world->RunFor(0.3f);
    }

    // Not owned: it comes from the container of the running session. After session.reset() it must
    // be resolved again before Open or CentreOf is used.
    VornExtensions::AutoGUI::ScreenController* screens = nullptr;
};

TEST_F(SettingsPopup, EachSwitchSavesItsFlagAndComesBackOnTheNextStart) {
    StartPlaying();
    OpenSettings();
    struct Case {
        ID id;
        const char* key;
    };
    // The three switches start on, so a single tap has to write false. The keys are matched as
    // exact text, without spaces around the colon.
    for (const Case& c : {Case{ID::SettingsMusicToggle, "\"musicOn\":false"},
                          Case{ID::SettingsSoundToggle, "\"sfxOn\":false"},
                          Case{ID::SettingsHapticsToggle, "\"hapticOn\":false"}}) {
        Tap(CentreOf(GUIScreenType::Settings, c.id));
        EXPECT_NE(SavedProgressText().find(c.key), std::string::npos) << SavedProgressText();
    }
    EXPECT_FALSE(Engine::Haptics::Enabled()) << "haptics off mutes the pulses";
    // The taps above may have left pulses in the record. Clearing it first means that an empty
    // list afterwards speaks for Light alone.
    Engine::Haptics::ClearRecorded();
    Engine::Haptics::Light();
    EXPECT_TRUE(Engine::Haptics::RecordedPulses().empty());

    // Music back on: only its flag changes.
    Tap(CentreOf(GUIScreenType::Settings, ID::SettingsMusicToggle));
    // The three flags are matched as one run of text, which shows that the other two stayed false
    // and also ties the test to their order in the file.
    EXPECT_NE(SavedProgressText().find("\"musicOn\":true,\"sfxOn\":false,\"hapticOn\":false"),
              std::string::npos)
        << SavedProgressText();

    // A new run shows the stored state and writes nothing by opening the popup.
    session.reset();
    // GivenProgress is not called again: the new session has to load what the last one saved.
    Start(OpenLevel());
    ASSERT_TRUE(RunUntilState(GameState::Gameplay));
    world->RunFor(0.5f);
    screens = Container().Resolve<VornExtensions::AutoGUI::ScreenController>();
    auto* menu = Container().Resolve<SettingsMenu>();
    EXPECT_TRUE(menu->MusicOn.Value());
    EXPECT_FALSE(menu->SoundOn.Value());
    EXPECT_FALSE(Engine::Haptics::Enabled());
    // Showing the stored values on the switches must not count as a change by the player, so the
    // saved flags are compared again once the popup is open.
    OpenSettings();
    EXPECT_NE(SavedProgressText().find("\"musicOn\":true,\"sfxOn\":false,\"hapticOn\":false"),
              std::string::npos);
}

TEST_F(SettingsPopup, TheGearPausesALevelAndThePauseMenuLeadsOnwards) {
    StartPlaying();
    // One move is spent before the pause, so that 9 moves left afterwards tells a resumed level
    // from a restarted one.
    levels->MoveDone();
    Tap(CentreOf(GUIScreenType::Gameplay, ID::GameplaySettingsButton));
    ASSERT_NE(Open(GUIScreenType::Pause), nullptr);
    EXPECT_EQ(Open(GUIScreenType::Settings), nullptr);
    Tap(CentreOf(GUIScreenType::Pause, ID::PauseResumeButton));
    EXPECT_EQ(Open(GUIScreenType::Pause), nullptr);
    EXPECT_EQ(levels->MovesLeft.Value(), 9) << "the level goes on";

    Tap(CentreOf(GUIScreenType::Gameplay, ID::GameplaySettingsButton));
    Tap(CentreOf(GUIScreenType::Pause, ID::PauseTutorialButton));
    ASSERT_TRUE(RunUntilState(GameState::Gameplay));
    // The tutorial is level 0. The level being played and the level reached are separate values,
    // so the 3 from StartPlaying must survive the replay.
    EXPECT_EQ(game->PlayingLevel(), 0);
    EXPECT_EQ(game->Progress().Level.Value(), 3) << "the tutorial is played again, the progress stays";
    world->RunFor(0.5f);

    Tap(CentreOf(GUIScreenType::Gameplay, ID::GameplaySettingsButton));
    Tap(CentreOf(GUIScreenType::Pause, ID::PauseHomeButton));
    EXPECT_EQ(game->GetGameState(), GameState::Menu);
    EXPECT_EQ(Open(GUIScreenType::Pause), nullptr);
    ASSERT_NE(Open(GUIScreenType::Home), nullptr);
    // Away from a level the gear opens the settings themselves.
    Tap(CentreOf(GUIScreenType::Home, ID::GameplaySettingsButton));
    // The home screen has its own module under the same id as the HUD's gear, which is why
    // CentreOf needs the screen type as well as the id.
    EXPECT_NE(Open(GUIScreenType::Settings), nullptr);
}

TEST_F(SettingsPopup, ColourBlindColoursReducedMotionAndHintsApplyAtOnceAndAreKept) {
    StartPlaying();
    OpenSettings();
    auto& registry = *Container().Resolve<TemplateRegistry>();
    // This handle is taken before the switch is tapped and read again after it. The new colour
    // therefore has to arrive in the shared material itself; swapping in another material would
    // not pass.
    const auto blue = registry.GetMaterial(BoardPalette::BlockMaterialName(MatColor::Blue));
    EXPECT_EQ(blue->color, BoardPalette::LookOf(MatColor::Blue).main);

    Tap(CentreOf(GUIScreenType::Settings, ID::SettingsColorBlindToggle));
    EXPECT_EQ(blue->color, BoardPalette::ColorBlindColors()[0].main) << "every block turns at once";
    Tap(CentreOf(GUIScreenType::Settings, ID::SettingsReducedMotionToggle));
    EXPECT_TRUE(Accessibility::ReducedMotion());
    Tap(CentreOf(GUIScreenType::Settings, ID::SettingsHintToggle));
    // Hints start on while the other two start off, so one tap on each gives true, true, false.
    EXPECT_NE(SavedProgressText().find(R"("colorBlindOn":true,"reducedMotionOn":true,"hintsOn":false)"),
              std::string::npos)
        << SavedProgressText();

    // No shake with reduced motion.
    auto* camera = Container().Resolve<CameraManager>();
    Engine::Transform* cameraTransform = world->Find("Main Camera")->transform();
    // The position is compared exactly, a tenth of a second into the shake, because with reduced
    // motion the camera must not move at all.
    const glm::vec3 before = cameraTransform->position();
    camera->CameraShake(3.0f);
    world->RunFor(0.1f);
    EXPECT_EQ(cameraTransform->position(), before);

    // The next start applies the kept flags before the first level is drawn.
    Accessibility::SetReducedMotion(false);
    // The static flag was just cleared by hand, since it would outlive the session. If it is true
    // after the restart, it was set again from the saved progress.
    session.reset();
    Start(OpenLevel());
    ASSERT_TRUE(RunUntilState(GameState::Gameplay));
    EXPECT_TRUE(Accessibility::ReducedMotion());
    EXPECT_EQ(Container().Resolve<TemplateRegistry>()->GetMaterial("Block_Blue")->color,
              BoardPalette::ColorBlindColors()[0].main);
    EXPECT_FALSE(Container().Resolve<SettingsMenu>()->HintsOn.Value());
}

TEST_F(SettingsPopup, SharePlayDataStartsAsTheSettingsSayAndStaysAsThePlayerSetsIt) {
    StartPlaying();
    OpenSettings();
    auto* menu = Container().Resolve<SettingsMenu>();
    EXPECT_EQ(menu->SharePlayData.Value(), SettingsMenu::ShareByDefault());
    // The default comes from ShareByDefault, so the test works with the old value and its opposite
    // and holds for either default.
    const bool before = menu->SharePlayData.Value();
    Tap(CentreOf(GUIScreenType::Settings, ID::SettingsSharePlayDataToggle));
    EXPECT_EQ(menu->SharePlayData.Value(), !before);
    // The old value is passed in and the opposite is expected back, so the answer cannot simply be
    // the argument returned; the player's choice has to win.
    EXPECT_EQ(Engine::PlayDataPublisherSdk::SharingOn(before), !before) << "the play-data back end reads it";
    EXPECT_EQ(SavedProgressText().find("Share"), std::string::npos) << "not a progress flag";

    session.reset();
    Start(OpenLevel());
    ASSERT_TRUE(RunUntilState(GameState::Gameplay));
    EXPECT_EQ(Container().Resolve<SettingsMenu>()->SharePlayData.Value(), !before);
}

TEST_F(SettingsPopup, DoneClosesThePopupAndTheLevelGoesOnAsItWas) {
    StartPlaying();
    levels->MoveDone();
    // The stack on the first holder is remembered by address. Finding the same object there at the
    // end shows that the board was not rebuilt.
    Stack* docked = stacks->StackHolders[0]->MyStack.Get();
    OpenSettings();
    EXPECT_TRUE(Open(GUIScreenType::Gameplay) != nullptr) << "the HUD stays under the popup";
    Tap(CentreOf(GUIScreenType::Settings, ID::SettingsCloseButton));
    world->RunFor(0.5f);
    EXPECT_EQ(Open(GUIScreenType::Settings), nullptr);
    EXPECT_EQ(game->GetGameState(), GameState::Gameplay);
    EXPECT_EQ(levels->MovesLeft.Value(), 9) << "the level was not restarted";
    EXPECT_EQ(stacks->StackHolders[0]->MyStack, docked);
}

TEST_F(SettingsPopup, TheVersionLineTakesAHoldNotATapAndWarnsDuringALevel) {
    StartPlaying();
    OpenSettings();
    auto* menu = Container().Resolve<SettingsMenu>();
    // The console warning replaces the text of this line, so an unchanged text is the sign that a
    // press led nowhere.
    const std::string version = menu->VersionLine.Value();
    EXPECT_NE(version.find("Version "), std::string::npos);

    Tap(CentreOf(GUIScreenType::Settings, ID::SettingsVersionText), 2.0f);
    EXPECT_EQ(menu->VersionLine.Value(), version) << "no console in this scene: nothing to open";
    // A player's build captures the log but registers no console scene: the hold leads nowhere.
    ConsoleManager* console = ConsoleManager::Create(false);
    world->Step();
    // Two holds are needed here: during a level the first would only warn and the second would
    // open the console, so one hold could not show that the way is closed.
    Tap(CentreOf(GUIScreenType::Settings, ID::SettingsVersionText), 2.0f);
    Tap(CentreOf(GUIScreenType::Settings, ID::SettingsVersionText), 2.0f);
    world->Step();
    EXPECT_EQ(menu->VersionLine.Value(), version) << "a player's build: no way into the console";
    EXPECT_EQ(world->GetActiveScene().name, MainSceneName);

    // Registering the scene is what makes the console reachable by a hold. An empty builder is
    // enough, as only the name of the active scene is checked.
    world->RegisterScene(ConsoleManager::SettingsScene, [] {});
    EXPECT_FALSE(console->overlayButton->activeSelf()) << "players see no console gear";
    Tap(CentreOf(GUIScreenType::Settings, ID::SettingsVersionText));
    EXPECT_EQ(menu->VersionLine.Value(), version) << "a tap does nothing";
    Tap(CentreOf(GUIScreenType::Settings, ID::SettingsVersionText), 2.0f);
    EXPECT_EQ(menu->VersionLine.Value(), SettingsMenu::ConsoleWarning)
        << "a level is in progress: warn first";
    EXPECT_EQ(world->GetActiveScene().name, MainSceneName);
    // The second hold, made while the warning is showing, confirms it. The new scene is looked for
    // after one more step.
    Tap(CentreOf(GUIScreenType::Settings, ID::SettingsVersionText), 2.0f);
    world->Step();
    EXPECT_EQ(world->GetActiveScene().name, ConsoleManager::SettingsScene);
    // The test created the console object itself and removes it at once, so that it does not reach
    // the next test.
    Engine::DestroyImmediate(console->gameObject());
}

}  // namespace Stackfold::Testing
