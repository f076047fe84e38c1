// The cost of capturing one log message with 10 and with 10,000 entries in the log: the file append
// alone, the manager's whole capture path (uploads off), and for comparison a whole-file rewrite.
// Appending costs the same at both sizes; a rewrite grows with the log.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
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

void BM_LogSaveAdd(benchmark::State& state) {
    BenchFolder folder;
    LogSave save(folder.path / "data");
    for (int i = 0; i < state.range(0); ++i) save.Logs.push_back(Sample(i));
    save.SaveLog();
    const Log entry = Sample(-1);
    for (auto _ : state) save.Add(entry);
    state.counters["entries_before"] = static_cast<double>(state.range(0));
    state.counters["file_mib_after"] =
        static_cast<double>(std::filesystem::file_size(save.FilePath())) / (1024.0 * 1024.0);
}

// For comparison: rewriting the whole file, which every message would cost without the append.
void BM_LogSaveRewrite(benchmark::State& state) {
    BenchFolder folder;
    LogSave save(folder.path / "data");
    for (int i = 0; i < state.range(0); ++i) save.Logs.push_back(Sample(i));
    for (auto _ : state) save.SaveLog();
    state.counters["entries"] = static_cast<double>(state.range(0));
}

void BM_ManagerHandleLog(benchmark::State& state) {
    BenchFolder folder;
    Engine::Debug::SetMainThread();
    Engine::Debug::SetStderrEnabled(false);
    Engine::Application::SetPersistentDataPath(folder.path / "data");
    Engine::Application::SetAssetsPath(folder.path / "assets");
    {
        LogSave seed(folder.path / "data");
        for (int i = 0; i < state.range(0); ++i) seed.Logs.push_back(Sample(i));
        seed.SaveLog();
    }
    Engine::World world;
    GUIConfigSceneManager* manager = GUIConfigSceneManager::Create();
    for (auto _ : state) manager->HandleLog("Level 7 started: 3 goals, 15 moves", "", Engine::LogType::Log);
    state.counters["entries_before"] = static_cast<double>(state.range(0));
}

}  // namespace

BENCHMARK(BM_LogSaveAdd)->Arg(10)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LogSaveRewrite)->Arg(10)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ManagerHandleLog)->Arg(10)->Arg(10000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
