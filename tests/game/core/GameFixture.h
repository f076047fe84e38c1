// The real game scene, headless: a game session on the Main scene with its real managers, screens
// and configuration, an in-memory publisher SDK and a data folder of its own. Tests drive it through the
// managers and the UI connections the player's buttons use.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "configuration/LevelSO.h"
#include "engine/analytics/PublisherSdk.h"
#include "engine/core/Application.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/signals/SignalBus.h"
#include "game/board/GridManager.h"
#include "game/board/Stack.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/installers/MainScene.h"
#include "game/move/StackHolder.h"
#include "game/move/StackManager.h"
#include "game/objectives/ObjectivesManager.h"
#include "game/signals/Signals.h"
#include "game/sim/GameSession.h"
#include "utility/Encryptor.h"
#include "utility/PlayerProgressHelper.h"
#include "vorn/auto_gui/ApiUI.h"
#include "vorn/auto_gui/modules/TextModule.h"
#include "vorn/auto_gui/screens/GUIScreen.h"
#include "vorn/auto_gui/screens/ScreenController.h"

namespace Stackfold::Testing {

using namespace Stackfold;

class GameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        static int counter = 0;
        dataFolder = std::filesystem::temp_directory_path() /
                     ("stackfold-game-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(dataFolder);
        std::filesystem::create_directories(dataFolder);
        Engine::Application::SetPersistentDataPath(dataFolder);
        Engine::PlayerPrefs::Reload();
        Engine::Random::Seed(11);
    }

    void TearDown() override {
        subscriptions.clear();
        session.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dataFolder, ignored);
    }

    // Saves progress for the player before the game starts (counters as in the file).
    void GivenProgress(int level, int coins) {
        Utility::PlayerProgress progress;
        progress.Level.SetValue(level);
        progress.Coins.SetValue(coins);
        Utility::PlayerProgressHelper::SavePlayerProgress(&progress, dataFolder);
    }

    // Builds the Main scene; `level` replaces the configured level when given.
    void Start(const std::string& levelJson = "", bool sdkReady = true) {
        if (!levelJson.empty())
            level = std::make_unique<LevelSO>(LevelSO::FromJsonText(levelJson, "<test level>"));
        sdk = std::make_shared<Engine::MemoryPublisherSdk>(sdkReady);
        MainSceneOptions options;
        options.makePublisherSdk = [this] { return sdk; };
        options.privateConfiguration = true;
        options.developerConsole = false;
        options.homeScreen = homeScreen;
        session = std::make_unique<GameSession>(options);
        world = &session->World();
        game = &session->Game();
        levels = &session->Levels();
        grid = &session->Grid();
        stacks = &session->Stacks();
        objectives = &session->Objectives();
        api = Container().Resolve<VornExtensions::AutoGUI::ApiUI>();
        bus = &session->Bus();
        if (level) session->SetLevel(*level);
        Record<Signals::PreGameStateChange>();
        Record<Signals::PostGameStateChange>();
        Record<Signals::LockInput>();
        Record<Signals::LevelCreated>();
    }

    // The container of the running scene, for what the fixture does not name.
    Engine::Container& Container() const { return session->Container(); }

    bool RunUntilState(GameState state, float seconds = 5.0f) {
        return world->RunUntil([&] { return game->GetGameState() == state; }, seconds);
    }

    // Meets every goal of the level, as the goal effects do when they land.
    void CompleteGoals() {
        for (const auto& goal : objectives->CurrentGoals()) goal->Collect(goal->GoalCount);
    }

    void Press(VornExtensions::AutoGUI::Modules::Identity::ID id) {
        auto* connection = api->GetConnection(id);
        ASSERT_NE(connection, nullptr);
        connection->Execute();
    }

    // What the open screens' level label shows, or "(none)".
    std::string LevelLabel() const {
        for (const auto& screen : session->Screens().OpenedScreens()) {
            if (!screen) continue;
            auto* label = dynamic_cast<VornExtensions::AutoGUI::Modules::TextModule*>(
                screen->GetModule(VornExtensions::AutoGUI::Modules::Identity::ID::GameplayLevelNumber));
            if (label && label->TMP) return label->TMP->text;
        }
        return "(none)";
    }

    // The progress file decoded, as another tool would read it.
    std::string SavedProgressText() const {
        std::ifstream in(Utility::PlayerProgressHelper::SaveFilePath(dataFolder), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return Utility::Encryptor::DecryptBase64(text.str());
    }

    template <class M>
    void Record() {
        subscriptions.push_back(bus->Subscribe<M>([this](const M& m) { events.push_back(m.ToString()); }));
    }

    // A small level: one row of free nodes, one blue goal.
    static std::string OpenLevel(int moves = 10) {
        return R"({"availableColors": ["Blue", "Green"], "NumberOfMoves": )" + std::to_string(moves) +
               R"(, "Goals": [{"ColorIndex": 0, "ColorCount": 10}], "minMaxStackCount": [2, 4],
                  "LevelGrid": [["0", "0", "0", "0"], ["0", "0", "0", "0"]]})";
    }
    // Every node holds a stack from the start: the board is full.
    static std::string FullLevel() {
        return R"({"availableColors": ["Blue", "Green"], "NumberOfMoves": 10,
                  "Goals": [{"ColorIndex": 0, "ColorCount": 10}], "minMaxStackCount": [2, 4],
                  "LevelGrid": [["1", "2"], ["2", "1"]]})";
    }

    std::filesystem::path dataFolder;
    // Whether a start after the tutorial opens the home screen, as a player's game does.
    bool homeScreen = false;
    std::unique_ptr<LevelSO> level;
    std::shared_ptr<Engine::MemoryPublisherSdk> sdk;
    std::unique_ptr<GameSession> session;
    // The session's world.
    Engine::World* world = nullptr;
    GameManager* game = nullptr;
    LevelManager* levels = nullptr;
    GridManager* grid = nullptr;
    StackManager* stacks = nullptr;
    ObjectivesManager* objectives = nullptr;
    VornExtensions::AutoGUI::ApiUI* api = nullptr;
    Engine::SignalBus* bus = nullptr;
    std::vector<Engine::Subscription> subscriptions;
    std::vector<std::string> events;
};

}  // namespace Stackfold::Testing
