// What one frame of the real game costs, as figures for bench/report.py (one "figure NAME VALUE"
// line each): the logic of a frame (World::Tick without drawing) at rest on saved level 1 and
// during moves, in user-space instructions where the kernel lets us count them and in CPU time
// always; and the spread of whole frame times (logic, UI, drawing offscreen) during moves.
#include <linux/perf_event.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "configuration/LevelSO.h"
#include "engine/analytics/PublisherSdk.h"
#include "engine/app/GameLoop.h"
#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/scene/Camera.h"
#include "engine/ui/UiRenderer.h"
#include "game/board/GridManager.h"
#include "game/board/GridNode.h"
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

// An 8 x 8 board with room for many moves.
const char* kBigLevel = R"({"availableColors": ["Blue", "Green", "Red"], "NumberOfMoves": 999,
  "Goals": [{"ColorIndex": 0, "ColorCount": 999}], "minMaxStackCount": [3, 6],
  "LevelGrid": [["0","0","0","0","0","0","0","0"],["0","r12","0","0","0","0","d3","0"],
                ["0","0","0","0","0","0","0","0"],["0","0","0","l21","0","0","0","0"],
                ["0","0","0","0","0","u13","0","0"],["0","0","0","0","0","0","0","0"],
                ["0","1","0","0","0","0","0","0"],["0","0","0","0","0","0","0","0"]]})";

// Counts the user-space instructions this thread retires; Available() is false where the kernel
// does not allow it (containers, paranoid settings).
class InstructionCounter {
public:
    InstructionCounter() {
        perf_event_attr attr{};
        attr.type = PERF_TYPE_HARDWARE;
        attr.size = sizeof(attr);
        attr.config = PERF_COUNT_HW_INSTRUCTIONS;
        attr.disabled = 1;
        attr.exclude_kernel = 1;
        attr.exclude_hv = 1;
        fd = static_cast<int>(syscall(SYS_perf_event_open, &attr, 0, -1, -1, 0));
        if (fd >= 0) ioctl(fd, PERF_EVENT_IOC_ENABLE, 0);
    }
    ~InstructionCounter() {
        if (fd >= 0) close(fd);
    }
    bool Available() const { return fd >= 0; }
    long long Read() const {
        long long value = 0;
        if (fd < 0 || read(fd, &value, sizeof(value)) != sizeof(value)) return 0;
        return value;
    }

private:
    int fd = -1;
};

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

void Figure(const char* name, double value) {
    std::printf("figure %s %.6g\n", name, value);
}

class Game {
public:
    explicit Game(bool bigLevel) {
        folder =
            std::filesystem::temp_directory_path() / ("stackfold-bench-frames-" + std::to_string(getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        Engine::Application::SetPersistentDataPath(folder);
        Utility::PlayerProgress progress;
        progress.Level.SetValue(1);
        Utility::PlayerProgressHelper::SavePlayerProgress(&progress, folder);
        Engine::Debug::SetStderrEnabled(false);
        Engine::Random::Seed(3);
        if (bigLevel) level = std::make_unique<LevelSO>(LevelSO::FromJsonText(kBigLevel, "<bench level>"));
        world = std::make_unique<Engine::World>();
        MainSceneOptions options;
        options.makePublisherSdk = [] { return std::make_shared<Engine::MemoryPublisherSdk>(true); };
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

    // Plays one move onto the first free node through the pointer, one `step` per frame.
    bool Move(const std::function<void()>& step) {
        StackHolder* holder = nullptr;
        for (auto* h : stacks->StackHolders)
            if (h->MyStack) holder = h;
        GridNode* target = nullptr;
        for (GridNode* node : grid->Nodes())
            if (node->IsFree() && !target) target = node;
        if (!holder || !target) {
            game->StartLevel();  // a full board: begin again
            for (int i = 0; i < 60; ++i) step();
            return false;
        }
        auto screen = [](glm::vec3 p) {
            glm::vec3 s = Engine::Camera::main()->WorldToScreenPoint(p);
            return glm::vec2(s.x, s.y);
        };
        glm::vec2 from = screen(holder->MyStack->transform()->position());
        glm::vec2 to = screen(target->Position + glm::vec3(0, 1, 0));
        Engine::Input::InjectPointer(Engine::PointerPhase::Down, from);
        for (int i = 0; i < 3; ++i) step();
        for (int i = 1; i <= 10; ++i) {
            Engine::Input::InjectPointer(Engine::PointerPhase::Move, glm::mix(from, to, i / 10.0f));
            step();
        }
        Engine::Input::InjectPointer(Engine::PointerPhase::Up, to);
        step();
        for (int frames = 0; frames < 2000 && (stacks->IsPlacing() || world->IsAnimating()); ++frames) step();
        return true;
    }

    std::filesystem::path folder;
    std::unique_ptr<LevelSO> level;
    std::unique_ptr<Engine::World> world;
    GameManager* game = nullptr;
    GridManager* grid = nullptr;
    StackManager* stacks = nullptr;
};

// Logic per frame: World::Tick alone, as a test or the simulator runs it.
void MeasureLogic(const InstructionCounter& counter) {
    {
        Game idle(false);
        auto step = [&] { idle.world->Step(kFrame); };
        idle.Settle(step);
        constexpr int frames = 300;
        const long long i0 = counter.Read();
        const double t0 = ThreadCpuSeconds();
        for (int i = 0; i < frames; ++i) step();
        if (counter.Available()) Figure("logic_idle_instructions", double(counter.Read() - i0) / frames);
        Figure("logic_idle_us", (ThreadCpuSeconds() - t0) * 1e6 / frames);
    }
    {
        Game moving(true);
        long frames = 0;
        auto step = [&] {
            moving.world->Step(kFrame);
            ++frames;
        };
        moving.Settle(step);
        frames = 0;
        const long long i0 = counter.Read();
        const double t0 = ThreadCpuSeconds();
        for (int moves = 0; moves < 8;) moves += moving.Move(step) ? 1 : 0;
        if (counter.Available()) Figure("logic_move_instructions", double(counter.Read() - i0) / frames);
        Figure("logic_move_us", (ThreadCpuSeconds() - t0) * 1e6 / frames);
    }
}

// Whole frames through the shared loop, drawn offscreen, while moves play.
void MeasureFrameSpread() {
    Engine::SdlPlatform platform;
    Engine::PlatformConfig config;
    config.headless = true;
    if (auto started = platform.Init(config); !started) {
        std::printf("note frame spread skipped: %s\n", started.error.c_str());
        return;
    }
    std::string error;
    auto renderer = Engine::GlRenderer::Create({}, error);
    if (!renderer) {
        std::printf("note frame spread skipped: %s\n", error.c_str());
        platform.Shutdown();
        return;
    }
    {
        Game moving(true);
        Engine::GameLoop loop(*moving.world, platform, renderer.get());
        loop.AddFrameContributor(
            [&](Engine::RenderFrame& frame) { Engine::UI::UiRenderer::Collect(*moving.world, frame); });
        std::vector<double> times;
        bool timing = false;
        auto step = [&] {
            const auto start = std::chrono::steady_clock::now();
            loop.RunFrame(kFrame);
            if (timing)
                times.push_back(
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                        .count());
        };
        moving.Settle(step);
        timing = true;
        for (int moves = 0; moves < 5;) moves += moving.Move(step) ? 1 : 0;
        std::sort(times.begin(), times.end());
        if (!times.empty()) {
            Figure("move_frame_median_ms", times[times.size() / 2]);
            Figure("move_frame_p95_ms", times[std::min(times.size() - 1, times.size() * 95 / 100)]);
            Figure("move_frame_worst_ms", times.back());
            Figure("move_frames", double(times.size()));
        }
    }
    renderer.reset();
    platform.Shutdown();
}

}  // namespace

int main(int argc, char** argv) {
    const std::string only = argc > 1 ? argv[1] : "";
    Engine::Debug::SetMainThread();
    InstructionCounter counter;
    if (only.empty() || only == "logic") MeasureLogic(counter);
    if (only.empty() || only == "spread") MeasureFrameSpread();
    return 0;
}
