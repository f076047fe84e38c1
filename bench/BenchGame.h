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
#include "game/sim/GameSession.h"
#include "utility/PlayerProgressHelper.h"

namespace StackfoldBench {

using namespace Stackfold;

inline constexpr float Frame = 1.0f / 60.0f;

// An 8 x 8 board with room for many moves.
inline const char* BigLevel = R"({"availableColors": ["Blue", "Green", "Red"], "NumberOfMoves": 999,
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
        if (bigLevel) level = std::make_unique<LevelSO>(LevelSO::FromJsonText(BigLevel, "<bench level>"));
        MainSceneOptions options;
        options.makePublisherSdk = [] { return std::make_shared<Engine::MemoryPublisherSdk>(true); };
        options.developerConsole = console;
        options.homeScreen = false;  // the saved level in play, as a start from the home screen's Play
        session = std::make_unique<GameSession>(options);
        world = &session->World();
        game = &session->Game();
        grid = &session->Grid();
        stacks = &session->Stacks();
        if (level) session->SetLevel(*level);
    }
    ~Game() {
        session.reset();
        std::filesystem::remove_all(folder);
    }

    void Settle(const std::function<void()>& step) {
        for (int i = 0; i < 600 && game->GetGameState() != GameState::Gameplay; ++i) step();
        // A start after the tutorial opens on the level map: the level begins as its Play would.
        if (game->GetGameState() != GameState::Gameplay) {
            game->StartLevel();
            for (int i = 0; i < 600 && game->GetGameState() != GameState::Gameplay; ++i) step();
        }
        for (int i = 0; i < 180; ++i) step();
    }

    // Plays one move onto the first free node through the pointer, one `step` per frame; returns
    // the frames it took, 0 when the board was full (the level then begins again).
    int Move(const std::function<void()>& step) {
        int slot = -1;
        for (int i = 0; i < static_cast<int>(stacks->StackHolders.size()); ++i)
            if (stacks->StackHolders[static_cast<size_t>(i)]->MyStack) slot = i;
        GridNode* target = nullptr;
        for (GridNode* node : grid->Nodes())
            if (node->IsFree() && !target) target = node;
        if (slot < 0 || !target) {
            game->StartLevel();  // a full board: begin again
            for (int i = 0; i < 60; ++i) step();
            return 0;
        }
        // Three frames of press, ten on the way, let go at once; every frame is the caller's.
        session->SetFrameStep([&step](float) { step(); });
        const std::uint64_t before = session->Frames();
        session->Drag(slot, target->X, target->Y, DragGesture{3, 10, 0.0f, Frame});
        int frames = static_cast<int>(session->Frames() - before);
        session->SetFrameStep(nullptr);
        for (; frames < 2000 && (stacks->IsPlacing() || world->IsAnimating()); ++frames) step();
        return frames;
    }

    std::filesystem::path folder;
    std::unique_ptr<LevelSO> level;
    std::unique_ptr<GameSession> session;
    // The session's world.
    Engine::World* world = nullptr;
    GameManager* game = nullptr;
    GridManager* grid = nullptr;
    StackManager* stacks = nullptr;
};

}  // namespace StackfoldBench
