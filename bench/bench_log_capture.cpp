// The cost of capturing one log message with 10, 1,000 and 10,000 entries in the log: the file
// append alone, the manager's whole capture path (uploads off), and for comparison a whole-file
// rewrite. The log is put back to its size every batch of messages, so the figure belongs to that
// size and not to a file that grew while it was measured.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "vorn/config_gui/GUIConfigSceneManager.h"
#include "vorn/config_gui/log/LogSave.h"

namespace {

using VornExtensions::ConfigGUI::GUIConfigSceneManager;
using VornExtensions::ConfigGUI::JsonDateTime;
using VornExtensions::ConfigGUI::Log;
using VornExtensions::ConfigGUI::LogSave;

struct BenchFolder {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("stackfold_bench_log_" + std::to_string(::getpid()));
    BenchFolder() {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path / "data");
        std::filesystem::create_directories(path / "assets");
        std::ofstream(path / "assets/HttpsLogSenderSettings.json")
            << R"({"Enabled": false, "ServerAddress": "", "GameGUID": ""})";
    }
    ~BenchFolder() { std::filesystem::remove_all(path); }
};

Log Sample(int i) {
    return Log{JsonDateTime::FromTime(std::chrono::system_clock::now()), Engine::LogType::Log,
               "Level " + std::to_string(i) + " started: 3 goals, 15 moves",
               "GameManager::StartLevel (stackfold)\nLevelManager::Create (stackfold)\n"};
}

constexpr int Batch = 200;  // messages between two resets of the log to its size

void Seed(const std::filesystem::path& folder, int entries) {
    LogSave seed(folder);
    for (int i = 0; i < entries; ++i) seed.Logs.push_back(Sample(i));
    seed.SaveLog();
}

void BM_LogSaveAdd(benchmark::State& state) {
    BenchFolder folder;
    const Log entry = Sample(-1);
    std::unique_ptr<LogSave> save;
    int sent = Batch;
    for (auto _ : state) {
        if (sent == Batch) {
            state.PauseTiming();
            save.reset();
            Seed(folder.path / "data", static_cast<int>(state.range(0)));
            save = std::make_unique<LogSave>(folder.path / "data");
            save->Restore();
            save->SaveIfNeeded();  // as the manager does at start
            sent = 0;
            state.ResumeTiming();
        }
        save->Add(entry);
        ++sent;
    }
    state.counters["entries"] = static_cast<double>(state.range(0));
}

// For comparison: rewriting the whole file, which every message would cost without the append.
void BM_LogSaveRewrite(benchmark::State& state) {
    BenchFolder folder;
    LogSave save(folder.path / "data");
    for (int i = 0; i < state.range(0); ++i) save.Logs.push_back(Sample(i));
    for (auto _ : state) save.SaveLog();
    state.counters["entries"] = static_cast<double>(state.range(0));
}

// The whole path of a message without a stack trace: Debug::Log, the log stream, the manager's
// capture into memory and file, the upload hand-off (uploads are off in the settings).
void BM_ManagerHandleLog(benchmark::State& state) {
    BenchFolder folder;
    Engine::Debug::SetMainThread();
    Engine::Debug::SetStderrEnabled(false);
    Engine::Application::SetPersistentDataPath(folder.path / "data");
    Engine::Application::SetAssetsPath(folder.path / "assets");
    std::unique_ptr<Engine::World> world;
    int sent = Batch;
    for (auto _ : state) {
        if (sent == Batch) {
            state.PauseTiming();
            world.reset();
            Seed(folder.path / "data", static_cast<int>(state.range(0)));
            world = std::make_unique<Engine::World>();
            GUIConfigSceneManager::Create();
            sent = 0;
            state.ResumeTiming();
        }
        Engine::Debug::Log("Level 7 started: 3 goals, 15 moves");
        ++sent;
    }
    world.reset();
    state.counters["entries"] = static_cast<double>(state.range(0));
}

}  // namespace

BENCHMARK(BM_LogSaveAdd)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LogSaveRewrite)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ManagerHandleLog)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
