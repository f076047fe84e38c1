// The real game for benchmarks, headless: saved progress at level 1, optionally an 8 x 8 board
// with room for many moves, and one complete move played through the pointer, one frame per call
// of the caller's step (a World tick, or a whole frame of the loop with drawing).
#pragma once

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "configuration/LevelSO.h"
#include "engine/analytics/PublisherSdk.h"
#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/render/scene/Camera.h"
#include "game/board/GridManager.h"
#include "game/board/GridNode.h"
#include "game/board/Stack.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/installers/MainScene.h"
#include "game/move/StackHolder.h"
#include "game/move/StackManager.h"
#include "utility/PlayerProgressHelper.h"

namespace StackfoldBench {

using namespace Stackfold;

inline constexpr float kFrame = 1.0f / 60.0f;

// An 8 x 8 board with room for many moves.
inline const char* kBigLevel = R"({"availableColors": ["Blue", "Green", "Red"], "NumberOfMoves": 999,
  "Goals": [{"ColorIndex": 0, "ColorCount": 999}], "minMaxStackCount": [3, 6],
  "LevelGrid": [["0","0","0","0","0","0","0","0"],["0","r12","0","0","0","0","d3","0"],
                ["0","0","0","0","0","0","0","0"],["0","0","0","l21","0","0","0","0"],
                ["0","0","0","0","0","u13","0","0"],["0","0","0","0","0","0","0","0"],
                ["0","1","0","0","0","0","0","0"],["0","0","0","0","0","0","0","0"]]})";

class Game {
public:
    // bigLevel: the 8 x 8 board instead of the saved level; console: the developer console and its log
    // capture; savedLevel: the level the saved progress has reached.
    explicit Game(bool bigLevel, bool console = true, int savedLevel = 1) {
        folder =
            std::filesystem::temp_directory_path() / ("stackfold-bench-frames-" + std::to_string(getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        Engine::Application::SetPersistentDataPath(folder);
        Utility::PlayerProgress progress;
        progress.Level.SetValue(savedLevel);
        Utility::PlayerProgressHelper::SavePlayerProgress(&progress, folder);
        Engine::Debug::SetStderrEnabled(false);
        Engine::Random::Seed(3);
        if (bigLevel) level = std::make_unique<LevelSO>(LevelSO::FromJsonText(kBigLevel, "<bench level>"));
        world = std::make_unique<Engine::World>();
        MainSceneOptions options;
        options.makePublisherSdk = [] { return std::make_shared<Engine::MemoryPublisherSdk>(true); };
        options.developerConsole = console;
        world->RegisterScene(MainSceneName, [options] { BuildMainScene(options); });
        world->LoadScene(MainSceneName);
        Engine::Container& c = *MainSceneContainer();
        game = c.Resolve<GameManager>();
        grid = c.Resolve<GridManager>();
        stacks = c.Resolve<StackManager>();
        if (level) c.Resolve<LevelManager>()->SetLevelOverride(level.get());
    }
    ~Game() {
        world.reset();
        std::filesystem::remove_all(folder);
    }

    void Settle(const std::function<void()>& step) {
        for (int i = 0; i < 600 && game->GetGameState() != GameState::Gameplay; ++i) step();
        for (int i = 0; i < 180; ++i) step();
    }

    // Plays one move onto the first free node through the pointer, one `step` per frame; returns
    // the frames it took, 0 when the board was full (the level then begins again).
    int Move(const std::function<void()>& step) {
        StackHolder* holder = nullptr;
        for (auto* h : stacks->StackHolders)
            if (h->MyStack) holder = h;
        GridNode* target = nullptr;
        for (GridNode* node : grid->Nodes())
            if (node->IsFree() && !target) target = node;
        if (!holder || !target) {
            game->StartLevel();  // a full board: begin again
            for (int i = 0; i < 60; ++i) step();
            return 0;
        }
        auto screen = [](glm::vec3 p) {
            glm::vec3 s = Engine::Camera::main()->WorldToScreenPoint(p);
            return glm::vec2(s.x, s.y);
        };
        glm::vec2 from = screen(holder->MyStack->transform()->position());
        glm::vec2 to = screen(target->Position + glm::vec3(0, 1, 0));
        Engine::Input::InjectPointer(Engine::PointerPhase::Down, from);
        int frames = 0;
        for (int i = 0; i < 3; ++i, ++frames) step();
        for (int i = 1; i <= 10; ++i, ++frames) {
            Engine::Input::InjectPointer(Engine::PointerPhase::Move, glm::mix(from, to, i / 10.0f));
            step();
        }
        Engine::Input::InjectPointer(Engine::PointerPhase::Up, to);
        step();
        for (++frames; frames < 2000 && (stacks->IsPlacing() || world->IsAnimating()); ++frames) step();
        return frames;
    }

    std::filesystem::path folder;
    std::unique_ptr<LevelSO> level;
    std::unique_ptr<Engine::World> world;
    GameManager* game = nullptr;
    GridManager* grid = nullptr;
    StackManager* stacks = nullptr;
};

}  // namespace StackfoldBench
