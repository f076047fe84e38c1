// What the page's browser test reads of the running game, as JSON through stackfold_probe(): the
// game state, level, coins and moves left, and where on the canvas (CSS pixels) the dock's stacks
// and the free board nodes are, so the test can drag with real touches, the sound's state (the
// audio context's and the frames it has pulled), and whether the page offers the developer console.
// Reads the Main scene's managers through its container.
#include <emscripten/emscripten.h>

#include <string>

#include <nlohmann/json.hpp>

#include "apps/stackfold-web/PageAudio.h"
#include "configuration/vocabulary/EnumText.h"
#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/platform/Screen.h"
#include "engine/render/scene/Camera.h"
#include "game/board/GridManager.h"
#include "game/board/GridNode.h"
#include "game/board/Stack.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/installers/MainScene.h"
#include "game/move/StackHolder.h"
#include "game/move/StackManager.h"
#include "vorn/config_gui/GUIConfigSceneManager.h"

namespace Stackfold::App {

namespace {

nlohmann::json OnCanvas(glm::vec3 world, float pixelRatio) {
    const Engine::Camera* camera = Engine::Camera::main();
    if (camera == nullptr) return nullptr;
    // Screen points count pixels up from the bottom; the page counts CSS pixels down from the top.
    const glm::vec3 s = camera->WorldToScreenPoint(world);
    return {s.x / pixelRatio, (static_cast<float>(Engine::Screen::height) - s.y) / pixelRatio};
}

nlohmann::json AudioState() {
    const Engine::WebAudioBackend& audio = PageAudio();
    return {{"context", audio.ContextState()},
            {"framesPulled", audio.FramesPulled()},
            {"sampleRate", Engine::Audio::IsStarted() ? Engine::Audio::Mixer()->SampleRate() : 0}};
}

nlohmann::json Probe(float pixelRatio) {
    nlohmann::json out = nlohmann::json::object();
    out["audio"] = AudioState();
    using VornExtensions::ConfigGUI::GUIConfigSceneManager;
    const GUIConfigSceneManager* console = GUIConfigSceneManager::Instance();
    out["console"] = {{"scene", Engine::World::Current().HasScene(GUIConfigSceneManager::SettingsScene)},
                      {"gear", console != nullptr && console->overlayButton &&
                                   console->overlayButton->activeInHierarchy()}};
    Engine::Container* container = MainSceneContainer();
    if (container == nullptr) return out;
    if (auto* game = container->TryResolve<GameManager>()) {
        out["state"] = ToString(game->GetGameState());
        out["level"] = game->Progress().Level.Value();
        out["coins"] = game->Progress().Coins.Value();
    }
    if (auto* levels = container->TryResolve<LevelManager>()) out["movesLeft"] = levels->MovesLeft.Value();
    nlohmann::json dock = nlohmann::json::array();
    if (auto* stacks = container->TryResolve<StackManager>()) {
        for (StackHolder* holder : stacks->StackHolders)
            if (holder != nullptr && holder->MyStack.Alive())
                dock.push_back(OnCanvas(holder->MyStack->transform()->position(), pixelRatio));
    }
    out["dock"] = dock;
    nlohmann::json free = nlohmann::json::array();
    if (auto* grid = container->TryResolve<GridManager>()) {
        for (GridNode* node : grid->Nodes())
            if (node != nullptr && node->IsFree()) free.push_back(OnCanvas(node->Position, pixelRatio));
    }
    out["free"] = free;
    return out;
}

}  // namespace

}  // namespace Stackfold::App

extern "C" EMSCRIPTEN_KEEPALIVE const char* stackfold_probe(float pixelRatio) {
    static std::string text;
    text = Stackfold::App::Probe(pixelRatio > 0 ? pixelRatio : 1.0f).dump();
    return text.c_str();
}
