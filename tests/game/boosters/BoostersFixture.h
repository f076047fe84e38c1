// The move's headless board scene plus the real boosters and tutorial: the game flow (for the
// saved progress, kept in a temporary folder), the UI registry with a screen controller that has no
// screens, the publisher SDK in memory, BoostersManager and TutorialManager. The stack manager's
// bomb calls go to the real boosters.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "configuration/AssetsPath.h"
#include "configuration/vocabulary/EnumText.h"
#include "engine/analytics/PublisherSdk.h"
#include "game/boosters/Booster.h"
#include "game/boosters/BoostersManager.h"
#include "game/core/GameManager.h"
#include "game/tutorial/TutorialHandController.h"
#include "game/tutorial/TutorialManager.h"
#include "tests/common/TempFolder.h"
#include "tests/game/move/MoveFixture.h"
#include "vorn/auto_gui/ApiUI.h"
#include "vorn/auto_gui/screens/ScreenController.h"

namespace Stackfold::Testing {

using VornExtensions::AutoGUI::ApiUI;
using VornExtensions::AutoGUI::ScreenController;
using VornExtensions::AutoGUI::Modules::Identity::ID;

// The boosters' messages in the order they were fired, short: "MergeStart Blue", "BoxBreakStart",
// "BombMode on", "BombMode off", "BoosterUsed Bomb".
struct Journal {
    explicit Journal(Engine::SignalBus& bus) {
        subscriptions.push_back(bus.Subscribe<Signals::MergeStart>([this](const Signals::MergeStart& m) {
            entries.push_back("MergeStart " + ToString(m.NodeColor));
        }));
        subscriptions.push_back(
            bus.Subscribe<Signals::BoxBreakStart>([this] { entries.push_back("BoxBreakStart"); }));
        subscriptions.push_back(bus.Subscribe<Signals::BombMode>([this](const Signals::BombMode& m) {
            entries.push_back(m.BombActive ? "BombMode on" : "BombMode off");
        }));
        subscriptions.push_back(bus.Subscribe<Signals::BoosterUsed>([this](const Signals::BoosterUsed& m) {
            entries.push_back("BoosterUsed " + ToString(m.BoosterType));
        }));
    }
    std::vector<std::string> entries;
    std::vector<Engine::Subscription> subscriptions;
};

class BoostersFixture : public MoveFixture {
protected:
    // The bomb on button 22 unlocks at level 3 for 120 coins, the reshuffle on 23 at level 5 for 60.
    static constexpr const char* BoosterGameplay = R"({
        "Boosters": [
            { "UIButtonID": 22, "BoosterType": "Bomb", "Level": 3, "Price": 120 },
            { "UIButtonID": 23, "BoosterType": "Reshuffle", "Level": 5, "Price": 60 }
        ]
    })";

    // The managers go before the registry they published in (the scene itself ends last).
    void TearDown() override {
        for (Engine::Component* manager :
             std::initializer_list<Engine::Component*>{tutorial, boostersManager, gameManager})
            if (manager) Engine::DestroyImmediate(manager->gameObject());
        GameManager::SetProgressFolderOverride("");
    }

    // Builds the board scene, then the game flow, the boosters and the tutorial; one frame runs
    // their set-up. extraGameplay overrides fields after the boosters' configuration.
    void BuildGame(const std::string& extraGameplay = "{}") {
        Build(Merge(BoosterGameplay, extraGameplay));
        GameManager::SetProgressFolderOverride(progressFolder.path().string());

        screens = std::make_unique<ScreenController>();
        api = std::make_unique<ApiUI>(screens.get(), nullptr);
        container.BindInstance(api.get());
        container.BindInstance(screens.get());
        container.BindInstance(static_cast<Engine::PublisherSdk*>(&sdk));
        container.BindInstance(cameraManager);

        // The game flow only lends its progress here: it never starts (its object stays inactive).
        Engine::GameObject* flowObject = world.CreateGameObject("GameManager");
        flowObject->SetActive(false);
        gameManager = flowObject->AddComponent<GameManager>();
        gameManager->DependencyInjection(&gameplay, nullptr, &bus, api.get(), nullptr);
        container.BindInstance(gameManager);

        Engine::GameObject* controllers = world.Find("Controllers");
        boostersManager = world.CreateGameObject("BoostersManager", controllers->transform())
                              ->AddComponent<BoostersManager>();
        tutorial = world.CreateGameObject("TutorialManager", controllers->transform())
                       ->AddComponent<TutorialManager>();
        container.Inject(boostersManager);
        container.Inject(tutorial);
        boosters.onBomb = [this](GridNode* node) { boostersManager->UseBomb(node); };
        world.Step();
    }

    // Loads the level, fills the dock as the level start does, and announces the level.
    void StartLevel(const std::string& levelJson, int playerLevel) {
        Progress().Level.SetValue(playerLevel);
        LoadLevel(levelJson);
        if (playerLevel == 0)
            stacks->SpawnTutorialInputStack();
        else
            stacks->SpawnInputStack(true);
        bus.Fire(Signals::LevelCreated{});
        world.RunFor(0.5f);
    }

    Utility::PlayerProgress& Progress() { return gameManager->MutableProgress(); }
    Booster* Bomb() const { return boostersManager->Bomb(); }
    Booster* Reshuffle() const { return boostersManager->Reshuffle(); }
    // Presses a booster's button as the UI would.
    bool Press(ID id) {
        auto* connection = api->GetConnectionBase(id);
        auto* action =
            dynamic_cast<VornExtensions::AutoGUI::Internal::Connections::APIConnectionAction<>*>(connection);
        return action && action->Execute();
    }
    void PressBomb() { Press(ID::Booster1); }
    void PressReshuffle() { Press(ID::Booster2); }
    void PressCancel() { Press(ID::BombCancelButton); }

    // Taps a board node through the real input path (in bomb mode the bomb goes off there).
    void TapNode(int x, int y) {
        PressAt(OverNode(x, y) - glm::vec3(0, 1, 0));
        Release(OverNode(x, y) - glm::vec3(0, 1, 0));
        world.Step();
    }

    std::vector<std::string> TutorialReports() const {
        std::vector<std::string> seen;
        for (const auto& report : sdk.Reports()) {
            if (report.kind.rfind("TutorialStep", 0) != 0) continue;
            const auto json = nlohmann::json::parse(report.json);
            if (report.kind == "TutorialStepStarted") {
                seen.push_back("started(" + std::to_string(json.at("step").get<int>()) + ")");
            } else {
                // A completion carries no step of its own.
                EXPECT_FALSE(json.contains("step")) << report.json;
                seen.push_back("completed");
            }
        }
        return seen;
    }

    static std::string ReadAsset(const std::string& relative) {
        std::ifstream in(Stackfold::AssetsPath() / relative);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    static std::string Merge(const std::string& base, const std::string& extra) {
        nlohmann::json merged = nlohmann::json::parse(base);
        merged.update(nlohmann::json::parse(extra));
        return merged.dump();
    }

    TempFolder progressFolder;
    Engine::MemoryPublisherSdk sdk;
    std::unique_ptr<ScreenController> screens;
    std::unique_ptr<ApiUI> api;
    GameManager* gameManager = nullptr;
    BoostersManager* boostersManager = nullptr;
    TutorialManager* tutorial = nullptr;
};

}  // namespace Stackfold::Testing
