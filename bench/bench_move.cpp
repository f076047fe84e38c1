// One complete move of the real game, headless: press on a dock stack, drag, release over a free
// node, then every frame until input is unlocked and the board has settled. Also the unfold and
// merge searches on the largest board a level may have (8 x 8). Figures only, no limits.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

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
#include "game/board/GridSearch.h"
#include "game/board/Stack.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/installers/MainScene.h"
#include "game/move/StackHolder.h"
#include "game/move/StackManager.h"
#include "utility/PlayerProgressHelper.h"

namespace {

using namespace Stackfold;

constexpr float kFrame = 1.0f / 60.0f;

// An 8 x 8 board with a few stacks, three colours, many moves.
const char* kBigLevel = R"({"availableColors": ["Blue", "Green", "Red"], "NumberOfMoves": 999,
  "Goals": [{"ColorIndex": 0, "ColorCount": 999}], "minMaxStackCount": [3, 6],
  "LevelGrid": [["0","0","0","0","0","0","0","0"],["0","r12","0","0","0","0","d3","0"],
                ["0","0","0","0","0","0","0","0"],["0","0","0","l21","0","0","0","0"],
                ["0","0","0","0","0","u13","0","0"],["0","0","0","0","0","0","0","0"],
                ["0","1","0","0","0","0","0","0"],["0","0","0","0","0","0","0","0"]]})";

class Game {
public:
    Game() {
        folder = std::filesystem::temp_directory_path() / ("stackfold-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        Engine::Application::SetPersistentDataPath(folder);
        Utility::PlayerProgress progress;
        progress.Level.SetValue(1);
        Utility::PlayerProgressHelper::SavePlayerProgress(&progress, folder);
        Engine::Debug::SetStderrEnabled(false);
        Engine::Random::Seed(3);
        level = std::make_unique<LevelSO>(LevelSO::FromJsonText(kBigLevel, "<bench level>"));
        world = std::make_unique<Engine::World>();
        MainSceneOptions options;
        options.makePublisherSdk = [] { return std::make_shared<Engine::MemoryPublisherSdk>(true); };
        options.privateConfiguration = true;
        options.developerConsole = false;
        world->RegisterScene(MainSceneName, [options] { BuildMainScene(options); });
        world->LoadScene(MainSceneName);
        Engine::Container& c = *MainSceneContainer();
        game = c.Resolve<GameManager>();
        levels = c.Resolve<LevelManager>();
        grid = c.Resolve<GridManager>();
        stacks = c.Resolve<StackManager>();
        levels->SetLevelOverride(level.get());
        world->RunUntil([this] { return game->GetGameState() == GameState::Gameplay; }, 5, kFrame);
        world->RunFor(1.0f, kFrame);
    }
    ~Game() {
        world.reset();
        std::filesystem::remove_all(folder);
    }

    glm::vec2 Screen(glm::vec3 p) const {
        glm::vec3 s = Engine::Camera::main()->WorldToScreenPoint(p);
        return {s.x, s.y};
    }

    // Plays one move onto the first free node; returns the frames it took, 0 when none was possible.
    int Move() {
        StackHolder* holder = nullptr;
        for (auto* h : stacks->StackHolders)
            if (h->MyStack) holder = h;
        GridNode* target = nullptr;
        for (GridNode* node : grid->Nodes())
            if (node->IsFree() && !target) target = node;
        if (!holder || !target) {
            game->StartLevel();  // a full board: begin again
            world->RunFor(1.0f, kFrame);
            return 0;
        }
        glm::vec2 from = Screen(holder->MyStack->transform()->position());
        glm::vec2 to = Screen(target->Position + glm::vec3(0, 1, 0));
        Engine::Input::InjectPointer(Engine::PointerPhase::Down, from);
        int frames = 0;
        for (int i = 0; i < 3; ++i, ++frames) world->Step(kFrame);
        for (int i = 1; i <= 10; ++i, ++frames) {
            Engine::Input::InjectPointer(Engine::PointerPhase::Move, glm::mix(from, to, i / 10.0f));
            world->Step(kFrame);
        }
        Engine::Input::InjectPointer(Engine::PointerPhase::Up, to);
        world->Step(kFrame);
        for (; frames < 2000 && (stacks->IsPlacing() || world->IsAnimating()); ++frames) world->Step(kFrame);
        return frames;
    }

    std::filesystem::path folder;
    std::unique_ptr<LevelSO> level;
    std::unique_ptr<Engine::World> world;
    GameManager* game = nullptr;
    LevelManager* levels = nullptr;
    GridManager* grid = nullptr;
    StackManager* stacks = nullptr;
};

void BM_CompleteMove(benchmark::State& state) {
    Game game;
    long frames = 0, moves = 0;
    for (auto _ : state) {
        int f = game.Move();
        if (f > 0) {
            frames += f;
            ++moves;
        }
    }
    state.counters["frames_per_move"] = moves ? static_cast<double>(frames) / moves : 0;
}
BENCHMARK(BM_CompleteMove)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_UnfoldSearch(benchmark::State& state) {
    Game game;
    GridNode* start = (*game.grid)(3, 4);
    auto mode = static_cast<UnfoldMode>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(GridSearch::GetNodesToFill(mode, start, 6, UnfoldDirection::Right));
    state.SetLabel(std::string("mode ") + std::to_string(state.range(0)));
}
BENCHMARK(BM_UnfoldSearch)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

void BM_MergeSearch(benchmark::State& state) {
    Game game;
    std::vector<GridNode*> nodes = game.grid->Nodes();
    for (auto _ : state) benchmark::DoNotOptimize(GridSearch::GetNodesToMerge(nodes, 3));
}
BENCHMARK(BM_MergeSearch)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
