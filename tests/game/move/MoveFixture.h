// A headless board scene for move tests: the tilted camera, the bus with every message, a container
// with configuration from inline JSON, grid, stack and merge managers, pointer input, camera manager,
// the merge effects, and stand-ins for level, goals, boosters and game flow. Tests play through the real
// input path.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "configuration/AssetsConfiguration.h"
#include "configuration/GameplayConfiguration.h"
#include "configuration/JsonField.h"
#include "configuration/LevelSO.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Haptics.h"
#include "engine/render/scene/Camera.h"
#include "engine/signals/SignalBus.h"
#include "engine/tween/Tweens.h"
#include "game/board/Block.h"
#include "game/board/BlockFactory.h"
#include "game/board/BoardPalette.h"
#include "game/board/Box.h"
#include "game/board/BoxFactory.h"
#include "game/board/GridManager.h"
#include "game/board/GridNode.h"
#include "game/board/GridSearch.h"
#include "game/board/MergeManager.h"
#include "game/board/NodeVisual.h"
#include "game/board/Stack.h"
#include "game/installers/GameTemplates.h"
#include "game/move/Dock.h"
#include "game/move/DockFactory.h"
#include "game/move/DockPrb.h"
#include "game/move/IBoostersManager.h"
#include "game/move/IGameManager.h"
#include "game/move/ILevelManager.h"
#include "game/move/IObjectivesManager.h"
#include "game/move/PlayerInput.h"
#include "game/move/StackHolder.h"
#include "game/move/StackManager.h"
#include "game/signals/Signals.h"
#include "game/templates/TemplateRegistry.h"
#include "game/visuals/CameraManager.h"
#include "game/visuals/MergeEffects.h"
#include "utility/ProjectConstants.h"

namespace Stackfold::Testing {

using namespace Stackfold;

// The level lifecycle as the board sees it: the level, the done flag, and counts of the calls.
struct FakeLevelManager : ILevelManager {
    std::unique_ptr<LevelSO> level;
    bool done = false;
    int movesDone = 0;
    int winChecks = 0;
    std::function<void()> onCheckLevelWin;

    const LevelSO* CurrentLevelSO() const override { return level.get(); }
    bool IsLevelDone() const override { return done; }
    void MoveDone() override { ++movesDone; }
    void CheckLevelWin() override {
        ++winChecks;
        if (onCheckLevelWin) onCheckLevelWin();
    }
};

struct FakeObjectives : IObjectivesManager {
    std::vector<MatColor> doneColors;
    // Set by a test: a merge's collection is still on its way to a goal.
    bool effectsInFlight = false;
    std::vector<MatColor> GetDoneColorsAndNotInGoals() const override { return doneColors; }
    bool GoalEffectsInFlight() const override { return effectsInFlight; }
};

// Records where bombs went; a test may give the explosion something to do.
struct FakeBoosters : IBoostersManager {
    std::vector<GridNode*> bombs;
    std::function<void(GridNode*)> onBomb;
    void UseBomb(GridNode* node) override {
        bombs.push_back(node);
        if (onBomb) onBomb(node);
    }
};

struct FakeGameManager : IGameManager {
    GameState state = GameState::Gameplay;
    GameState GetGameState() const override { return state; }
};

// Every message of one type fired while it lives.
template <class T>
struct Recorder {
    explicit Recorder(Engine::SignalBus& bus)
        : subscription(bus.Subscribe<T>([this](const T& m) { seen.push_back(m); })) {}
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    std::vector<T> seen;
    Engine::Subscription subscription;
};

class MoveFixture : public ::testing::Test {
protected:
    // The board sits at the origin, the dock below it; drags carry the stack exactly under the
    // finger so that a drop lands where the pointer is.
    static constexpr const char* BaseGameplay = R"({
        "UnfoldMode": "OneDirectionAndStackAndFall",
        "FlipAnimation": true,
        "GridOffset": [0, 0, 0],
        "StackSpawnOffset": [0, 0, -4.5],
        "StackMoveOffset": [0, 0, 0],
        "StackPerspectiveOffset": [0, 0, 0],
        "ScaleInDock": 0.8,
        "MergeCount": 3,
        "SkipColorsThatAreNotOnBoard": false
    })";

    void SetUp() override {
        Engine::Random::Seed(20240611u);
        Engine::Haptics::ClearRecorded();
        RegisterGameTemplates(templates);
    }

    // Builds the scene; gameplayJson overrides fields of the base configuration.
    void Build(const std::string& gameplayJson = "{}") {
        ReadGameplay(BaseGameplay);
        ReadGameplay(gameplayJson);
        assets.colorAssets = BoardPalette::DefaultColorAssets();
        Signals::DeclareAll(bus);

        CreateCamera();
        BindServices();

        Engine::GameObject* controllers = world.CreateGameObject("Controllers");
        Engine::GameObject* inputParent = world.CreateGameObject("Input");
        grid = Manager<GridManager>("GridManager", controllers);
        search = Manager<GridSearch>("GridSearch", controllers);
        merge = Manager<MergeManager>("MergeManager", controllers);
        stacks = Manager<StackManager>("StackManager", controllers);
        cameraManager = Manager<CameraManager>("CameraManager", controllers);
        input = Manager<PlayerInput>("PlayerInput", inputParent);
        container.BindInstance(grid);
        container.BindInstance(search);
        container.BindInstance(merge);
        container.BindInstance(stacks).As<IStackSpawner>();
        container.Inject(grid);
        container.Inject(search);
        container.Inject(merge);
        container.Inject(stacks);
        container.Inject(cameraManager);
        container.Inject(input);
        container.Inject(&mergeEffects);
        mergeEffects.Initialize();
    }

    // Loads a level from its JSON text and builds its board, as the level load does.
    void LoadLevel(const std::string& levelJson) {
        levels.level = std::make_unique<LevelSO>(LevelSO::FromJsonText(levelJson));
        grid->CreateGrid(*levels.level);
        cameraManager->ScaleCamera(*levels.level);
    }

    // A level of one goal on the given rows (top row first), blue, green and red available.
    static std::string LevelJson(const std::string& rows, const std::string& extra = "") {
        return R"({"availableColors": ["Blue", "Green", "Red"], "Goals": [{"ColorIndex": 0, "ColorCount": 30}],
                   "minMaxStackCount": [3, 5], "LevelGrid": )" +
               rows + extra + "}";
    }

    // --- the dock

    // Replaces the stack of a slot with one of the given colours (bottom first) and direction.
    Stack* PutInDock(int slot, const std::vector<MatColor>& colors, UnfoldDirection direction) {
        StackHolder* holder = stacks->StackHolders.at(static_cast<size_t>(slot));
        if (holder->MyStack) {
            Engine::DestroyImmediate(holder->MyStack->gameObject());
            holder->MyStack.Reset();
        }
        Stack* stack =
            stackFactory->Create(holder->transform()->position(), glm::quat(1, 0, 0, 0), stacks->transform());
        stack->Initialize(colors, direction, true);
        stack->ToggleCollider(true);
        holder->MyStack = stack;
        stack->transform()->SetLocalScale(glm::vec3(gameplay.ScaleInDock));
        return stack;
    }
    Stack* DockStack(int slot) const {
        return stacks->StackHolders.at(static_cast<size_t>(slot))->MyStack.Get();
    }

    // --- pointer

    glm::vec2 ScreenOf(const glm::vec3& worldPoint) const {
        const glm::vec3 screen = camera->WorldToScreenPoint(worldPoint);
        return {screen.x, screen.y};
    }
    // Where the drag plane (height 1) lies over a node.
    glm::vec3 OverNode(int x, int y) const { return grid->NodePosition(x, y) + glm::vec3(0, 1, 0); }

    void PressAt(const glm::vec3& worldPoint, int frames = 3) {
        Engine::Input::InjectPointer(Engine::PointerPhase::Down, ScreenOf(worldPoint));
        world.RunFor(static_cast<float>(frames) / 60.0f);
    }
    void MoveTo(const glm::vec3& worldPoint, int frames = 20) {
        Engine::Input::InjectPointer(Engine::PointerPhase::Move, ScreenOf(worldPoint));
        world.RunFor(static_cast<float>(frames) / 60.0f);
    }
    void Release(const glm::vec3& worldPoint) {
        Engine::Input::InjectPointer(Engine::PointerPhase::Up, ScreenOf(worldPoint));
        world.Step();
    }
    // Holds the dock stack of a slot, drags it over a point of the drag plane and lets go there.
    void DragDockStackTo(int slot, const glm::vec3& dropPoint) {
        Stack* stack = DockStack(slot);
        ASSERT_NE(stack, nullptr) << "slot " << slot << " is empty";
        PressAt(stack->GetPosition() + glm::vec3(0, 0.2f, 0));
        MoveTo(dropPoint);
        Release(dropPoint);
    }
    void DropOnNode(int slot, int x, int y) { DragDockStackTo(slot, OverNode(x, y)); }
    // Runs frames until the move (with its chained unfolds) is over and the animations have played.
    void FinishMove(float settle = 1.0f) {
        ASSERT_TRUE(world.RunUntil([this] { return !stacks->IsPlacing(); }, 20.0f)) << "the move never ended";
        world.RunFor(settle);
    }

    // --- the board

    GridNode* Node(int x, int y) const { return (*grid)(x, y); }
    Stack* StackAt(int x, int y) const { return Node(x, y)->Content.Get(); }
    // The colours of the stack on a node, bottom first; empty when the node holds none.
    std::vector<MatColor> ColorsAt(int x, int y) const {
        std::vector<MatColor> colors;
        if (Stack* stack = StackAt(x, y))
            for (Block* block : stack->Blocks()) colors.push_back(block->GetMatColor());
        return colors;
    }
    int CountAt(int x, int y) const { return StackAt(x, y) ? StackAt(x, y)->Count() : 0; }

    GameplayConfiguration gameplay;
    AssetsConfiguration assets;
    FakeLevelManager levels;
    FakeObjectives objectives;
    FakeBoosters boosters;
    FakeGameManager game;
    Engine::SignalBus bus;
    Stackfold::TemplateRegistry templates;
    std::unique_ptr<BlockFactory> blockFactory;
    std::unique_ptr<StackFactory> stackFactory;
    std::unique_ptr<BoxFactory> boxFactory;
    std::unique_ptr<DockFactory> dockFactory;
    Engine::Container container;

    Engine::Camera* camera = nullptr;
    GridManager* grid = nullptr;
    GridSearch* search = nullptr;
    MergeManager* merge = nullptr;
    StackManager* stacks = nullptr;
    CameraManager* cameraManager = nullptr;
    PlayerInput* input = nullptr;
    MergeEffects mergeEffects;

    // Last, so that it goes first: the scene ends before the services it used.
    Engine::World world;

private:
    void ReadGameplay(const std::string& json) {
        const nlohmann::json parsed = ParseJsonText(json, "<test gameplay>");
        gameplay.ReadJson(JsonField(parsed, "<test gameplay>"), {});
    }

    void CreateCamera() {
        Engine::GameObject* cameraObject = world.CreateGameObject("Main Camera");
        cameraObject->SetTag(Utility::Tags::MAIN_CAMERA);
        camera = cameraObject->AddComponent<Engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 8.0f;
        cameraObject->transform()->SetPosition({0.0f, 14.0f, -9.0f});
        cameraObject->transform()->LookAt({0.0f, 0.0f, -0.5f});
        Engine::GameObject* background = world.CreateGameObject("Background", cameraObject->transform());
        background->transform()->SetLocalPosition({0.0f, 0.0f, 30.0f});
    }

    template <class T>
    T* Make(const Engine::Template<T>& templ, const glm::vec3& position, const glm::quat& rotation,
            Engine::Transform* parent) {
        T* made = Engine::Instantiate(templ, position, rotation, parent);
        container.Inject(made);
        return made;
    }

    void BindServices() {
        Stackfold::TemplateRegistry& registry = templates;
        blockFactory = std::make_unique<BlockFactory>(
            [this, &registry](glm::vec3 p, glm::quat r, Engine::Transform* parent) {
                return Make(registry.Get<Block>(assets.BlockPrb), p, r, parent);
            });
        stackFactory = std::make_unique<StackFactory>(
            [this, &registry](glm::vec3 p, glm::quat r, Engine::Transform* parent) {
                return Make(registry.Get<Stack>(assets.StackPrb), p, r, parent);
            });
        boxFactory = std::make_unique<BoxFactory>(
            [this, &registry](glm::vec3 p, glm::quat r, Engine::Transform* parent) {
                return Make(registry.Get<Box>(assets.BoxPrefab), p, r, parent);
            });
        dockFactory = std::make_unique<DockFactory>(
            [this, &registry](glm::vec3 p, glm::quat r, Engine::Transform* parent) {
                return Make(registry.Get<Dock>(assets.DockPrb), p, r, parent);
            });
        container.BindInstance(&gameplay);
        container.BindInstance(&assets);
        container.BindInstance(&bus);
        container.BindInstance(&templates);
        container.BindInstance(&levels).As<ILevelManager>();
        container.BindInstance(&objectives).As<IObjectivesManager>();
        container.BindInstance(&boosters).As<IBoostersManager>();
        container.BindInstance(&game).As<IGameManager>();
        container.BindInstance(blockFactory.get());
        container.BindInstance(stackFactory.get());
        container.BindInstance(boxFactory.get());
        container.BindInstance(dockFactory.get());
    }

    template <class T>
    T* Manager(const char* name, Engine::GameObject* parent) {
        Engine::GameObject* object = world.CreateGameObject(name, parent->transform());
        return object->AddComponent<T>();
    }
};

}  // namespace Stackfold::Testing
