// What the console's log panel costs with 1,000, 5,000, 10,000 and 100,000 captured entries, as
// figures for bench/report.py (one "figure NAME VALUE" line each): opening it, sorting it newest
// first, a frame with it open and at rest, and a frame scrolled by one wheel step, each a whole frame
// of the shared loop on the real console scene drawn offscreen; and the logic of a scrolled frame
// alone (the tick without drawing). The captured log keeps at most LogSave::MaxEntries (5,000)
// entries on a device; the larger sizes are put straight into the log in memory to show how the
// cost grows with the count.
//   bench_log_panel [ENTRIES...]   (default 1000 5000 10000 100000)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "BenchDisplay.h"
#include "engine/app/GameLoop.h"
#include "engine/core/Application.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiRenderer.h"
#include "game/installers/ConfigurationMarks.h"
#include "vorn/config_gui/GUIConfig.h"
#include "vorn/config_gui/GUIConfigSceneManager.h"
#include "vorn/config_gui/GUIConfigSetup.h"
#include "vorn/config_gui/GUIConfiguratorSettingsScene.h"

namespace {

using namespace VornExtensions::ConfigGUI;

constexpr float Frame = 1.0f / 60.0f;

void Figure(const std::string& name, double value) {
    std::printf("figure %s %.6g\n", name.c_str(), value);
    std::fflush(stdout);
}

double MillisecondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A mixed log as a session leaves it: mostly short messages, some long enough to wrap, warnings, and
// now and then an exception with a stack trace of several lines.
Log Sample(int i) {
    const auto time = std::chrono::system_clock::now() - std::chrono::seconds(100000 - i % 100000);
    Log log{JsonDateTime::FromTime(time), Engine::LogType::Log,
            "Level " + std::to_string(i % 40 + 1) + " started: 3 goals, 15 moves", ""};
    if (i % 7 == 3) {
        log.LogType = Engine::LogType::Warning;
        log.LogString = "Frame " + std::to_string(i) +
                        " took 41 ms; the merge of a long chain of stacks and the goal effects ran together";
    }
    if (i % 50 == 11) {
        log.LogType = Engine::LogType::Exception;
        log.LogString = "std::out_of_range: node " + std::to_string(i % 64) + " is off the board";
        log.StackTrace =
            "Stackfold::GridManager::At (stackfold)\nStackfold::StackManager::Drop (stackfold)\n"
            "Stackfold::PlayerInput::OnHoldCanceled (stackfold)\nEngine::World::Tick (stackfold)\n";
    }
    return log;
}

struct Folder {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("stackfold-bench-log-panel-" + std::to_string(::getpid()));
    Folder() {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~Folder() { std::filesystem::remove_all(path); }
};

void MeasurePanel(int entries, Engine::SdlPlatform& platform, Engine::IRenderer& renderer) {
    Folder folder;
    Engine::Application::SetPersistentDataPath(folder.path);
    const std::string n = std::to_string(entries);
    Engine::World world;
    RegisterGUIConfiguratorSettingsScene(world, Stackfold::ConfigurationMarks::ConsoleSetup());
    GUIConfigSceneManager* manager = GUIConfigSceneManager::Create(false);
    // Beyond what a file restores: the log in memory, filled directly.
    auto& logs = const_cast<std::vector<Log>&>(manager->LOG());
    logs.reserve(static_cast<size_t>(entries));
    for (int i = 0; i < entries; ++i) logs.push_back(Sample(i));

    world.LoadScene(GUIConfigSceneManager::SettingsScene);
    GUIConfig* console = world.FindObjectOfType<GUIConfig>();
    auto loop = std::make_unique<Engine::GameLoop>(world, platform, &renderer);
    loop->AddFrameContributor(
        [&world](Engine::RenderFrame& frame) { Engine::UI::UiRenderer::Collect(world, frame); });
    for (int i = 0; i < 10; ++i) loop->RunFrame(Frame);

    Figure("log_panel_open_ms_" + n, MillisecondsOf([&] {
               console->OpenConsole();
               loop->RunFrame(Frame);
           }));
    for (int i = 0; i < 5; ++i) loop->RunFrame(Frame);  // what the open left for later frames
    Figure("log_panel_sort_ms_" + n, MillisecondsOf([&] {
               console->sortDropdown->SetValue(1);  // "Newest first"
               loop->RunFrame(Frame);
           }));
    // At rest: the dropdown has closed and nothing moves any more.
    for (int i = 0; i < 120; ++i) loop->RunFrame(Frame);

    std::vector<double> rest, scrolled;
    for (int i = 0; i < 15; ++i) rest.push_back(MillisecondsOf([&] { loop->RunFrame(Frame); }));
    Figure("log_panel_rest_frame_ms_" + n, Median(rest));

    auto* scroll =
        console->consoleViewport->parent()->parent()->gameObject()->GetComponent<Engine::UI::ScrollRect>();
    const auto corners = scroll->rectTransform()->GetWorldCorners();
    const glm::vec2 centre = glm::vec2(corners[0] + corners[2]) * 0.5f;
    Engine::PointerEvent wheel;
    wheel.phase = Engine::PointerPhase::Wheel;
    wheel.position = {centre.x, static_cast<float>(platform.DrawableSize().y) - centre.y};
    wheel.wheelDelta = {0, -3};          // towards the user: further down the list
    Engine::PointerEvent hover = wheel;  // the wheel turns where the pointer last was
    hover.phase = Engine::PointerPhase::Move;
    Engine::Input::Feed(hover);
    loop->RunFrame(Frame);
    for (int i = 0; i < 15; ++i)
        scrolled.push_back(MillisecondsOf([&] {
            Engine::Input::Feed(wheel);
            loop->RunFrame(Frame);
        }));
    Figure("log_panel_scroll_frame_ms_" + n, Median(scrolled));
    loop.reset();  // from here on a tick draws nothing
    std::vector<double> logic;
    for (int i = 0; i < 15; ++i)
        logic.push_back(MillisecondsOf([&] {
            Engine::Input::Feed(wheel);
            world.Step(Frame);
        }));
    Figure("log_panel_scroll_logic_ms_" + n, Median(logic));
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty()) sizes = {1000, 5000, 10000, 100000};
    Engine::Debug::SetMainThread();
    Engine::Debug::SetStderrEnabled(false);
    StackfoldBench::BenchDisplay display;
    if (!display.Open("log panel")) return 0;
    for (int entries : sizes) MeasurePanel(entries, display.platform, *display.renderer);
    return 0;
}
