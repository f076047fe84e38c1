// The settings popup in the real game scene, played through the pointer: the HUD's gear opens
// it, each switch writes its flag into the saved progress, Done closes it with the level as it
// was, and the version line leads to the developer console only when held.
#include <gtest/gtest.h>

#include "engine/analytics/PlayDataPublisherSdk.h"
#include "engine/input/Input.h"
#include "engine/platform/Haptics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/gui/SettingsMenu.h"
#include "tests/game/core/GameFixture.h"
#include "vorn/auto_gui/screens/ScreenController.h"
#include "vorn/config_gui/GUIConfigSceneManager.h"

namespace Stackfold::Testing {

using VornExtensions::AutoGUI::ID;
using ConsoleManager = VornExtensions::ConfigGUI::GUIConfigSceneManager;

class SettingsPopup : public GameFixture {
protected:
    void TearDown() override {
        Engine::Haptics::SetEnabled(true);
        GameFixture::TearDown();
    }

    void StartPlaying() {
        GivenProgress(3, 200);
        Start(OpenLevel());
        ASSERT_TRUE(RunUntilState(GameState::Gameplay));
        world->RunFor(0.5f);
        screens = Container().Resolve<VornExtensions::AutoGUI::ScreenController>();
    }

    GUIScreen* Open(GUIScreenType type) {
        for (const auto& screen : screens->OpenedScreens())
            if (screen && screen->GUIScreenType == type) return screen.Get();
        return nullptr;
    }
    // The centre of the module's widget on the screen, in pixels (y up), as the pointer sees it.
    glm::vec2 CentreOf(GUIScreenType type, ID id) {
        GUIScreen* screen = Open(type);
        EXPECT_NE(screen, nullptr);
        if (!screen) return {};
        auto* module = screen->GetModule(id);
        EXPECT_NE(module, nullptr);
        if (!module) return {};
        EXPECT_TRUE(module->gameObject()->activeInHierarchy()) << ToString(id) << " is not shown";
        Engine::UI::Canvas::ForceUpdateCanvases();
        auto* rect = static_cast<Engine::UI::RectTransform*>(module->gameObject()->transform());
        glm::vec2 sum(0);
        for (const glm::vec3& corner : rect->GetWorldCorners()) sum += glm::vec2(corner);
        return sum / 4.0f;
    }
    void Tap(glm::vec2 at, float holdSeconds = 0.05f) {
        Engine::Input::InjectPointer(Engine::PointerPhase::Down, at);
        world->RunFor(holdSeconds);
        Engine::Input::InjectPointer(Engine::PointerPhase::Up, at);
        world->RunFor(0.5f);
    }
    void OpenSettings() {
        Tap(CentreOf(GUIScreenType::Gameplay, ID::GameplaySettingsButton));
        ASSERT_NE(Open(GUIScreenType::Settings), nullptr) << "the gear opens the settings";
        world->RunFor(0.3f);
    }

    VornExtensions::AutoGUI::ScreenController* screens = nullptr;
};

TEST_F(SettingsPopup, EachSwitchSavesItsFlagAndComesBackOnTheNextStart) {
    StartPlaying();
    OpenSettings();
    struct Case {
        ID id;
        const char* key;
    };
    for (const Case& c : {Case{ID::SettingsMusicToggle, "\"musicOn\":false"},
                          Case{ID::SettingsSoundToggle, "\"sfxOn\":false"},
                          Case{ID::SettingsHapticsToggle, "\"hapticOn\":false"}}) {
        Tap(CentreOf(GUIScreenType::Settings, c.id));
        EXPECT_NE(SavedProgressText().find(c.key), std::string::npos) << SavedProgressText();
    }
    EXPECT_FALSE(Engine::Haptics::Enabled()) << "haptics off mutes the pulses";
    Engine::Haptics::ClearRecorded();
    Engine::Haptics::Light();
    EXPECT_TRUE(Engine::Haptics::RecordedPulses().empty());

    // Music back on: only its flag changes.
    Tap(CentreOf(GUIScreenType::Settings, ID::SettingsMusicToggle));
    EXPECT_NE(SavedProgressText().find("\"musicOn\":true,\"sfxOn\":false,\"hapticOn\":false"),
              std::string::npos)
        << SavedProgressText();

    // A new run shows the stored state and writes nothing by opening the popup.
    session.reset();
    Start(OpenLevel());
    ASSERT_TRUE(RunUntilState(GameState::Gameplay));
    world->RunFor(0.5f);
    screens = Container().Resolve<VornExtensions::AutoGUI::ScreenController>();
    auto* menu = Container().Resolve<SettingsMenu>();
    EXPECT_TRUE(menu->MusicOn.Value());
    EXPECT_FALSE(menu->SoundOn.Value());
    EXPECT_FALSE(Engine::Haptics::Enabled());
    OpenSettings();
    EXPECT_NE(SavedProgressText().find("\"musicOn\":true,\"sfxOn\":false,\"hapticOn\":false"),
              std::string::npos);
}

TEST_F(SettingsPopup, SharePlayDataStartsAsTheSettingsSayAndStaysAsThePlayerSetsIt) {
    StartPlaying();
    OpenSettings();
    auto* menu = Container().Resolve<SettingsMenu>();
    EXPECT_EQ(menu->SharePlayData.Value(), SettingsMenu::ShareByDefault());
    const bool before = menu->SharePlayData.Value();
    Tap(CentreOf(GUIScreenType::Settings, ID::SettingsSharePlayDataToggle));
    EXPECT_EQ(menu->SharePlayData.Value(), !before);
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
    const std::string version = menu->VersionLine.Value();
    EXPECT_NE(version.find("Version "), std::string::npos);

    Tap(CentreOf(GUIScreenType::Settings, ID::SettingsVersionText), 2.0f);
    EXPECT_EQ(menu->VersionLine.Value(), version) << "no console in this scene: nothing to open";
    // A player's build captures the log but registers no console scene: the hold leads nowhere.
    ConsoleManager* console = ConsoleManager::Create(false);
    world->Step();
    Tap(CentreOf(GUIScreenType::Settings, ID::SettingsVersionText), 2.0f);
    Tap(CentreOf(GUIScreenType::Settings, ID::SettingsVersionText), 2.0f);
    world->Step();
    EXPECT_EQ(menu->VersionLine.Value(), version) << "a player's build: no way into the console";
    EXPECT_EQ(world->GetActiveScene().name, MainSceneName);

    world->RegisterScene(ConsoleManager::SettingsScene, [] {});
    EXPECT_FALSE(console->overlayButton->activeSelf()) << "players see no console gear";
    Tap(CentreOf(GUIScreenType::Settings, ID::SettingsVersionText));
    EXPECT_EQ(menu->VersionLine.Value(), version) << "a tap does nothing";
    Tap(CentreOf(GUIScreenType::Settings, ID::SettingsVersionText), 2.0f);
    EXPECT_EQ(menu->VersionLine.Value(), SettingsMenu::ConsoleWarning)
        << "a level is in progress: warn first";
    EXPECT_EQ(world->GetActiveScene().name, MainSceneName);
    Tap(CentreOf(GUIScreenType::Settings, ID::SettingsVersionText), 2.0f);
    world->Step();
    EXPECT_EQ(world->GetActiveScene().name, ConsoleManager::SettingsScene);
    Engine::DestroyImmediate(console->gameObject());
}

}  // namespace Stackfold::Testing
