// What the page's browser test reads of the running game, as JSON through stackfold_probe(): the
// game state, level, coins and moves left, whether a stack is dragged or a move unfolds, and where
// on the canvas (CSS pixels) the dock's stacks and the free board nodes are, so the test can drag
// with real touches, the box around all the board's nodes and the part of the screen the HUD leaves
// free, the home screen's Play button, the smallest text on screen in CSS pixels, the sound's state (the
// audio context's and the frames it has pulled) and whether the page offers the developer console. Reads the
// Main scene's managers through the container the page hands it.
#include <emscripten/emscripten.h>

#include <string>

#include <nlohmann/json.hpp>

#include "apps/stackfold-web/Page.h"
#include "configuration/vocabulary/EnumText.h"
#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/platform/Screen.h"
#include "engine/render/scene/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/board/GridManager.h"
#include "game/board/GridNode.h"
#include "game/board/Stack.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/gui/HudLayout.h"
#include "game/move/StackHolder.h"
#include "game/move/StackManager.h"
#include "vorn/auto_gui/screens/ScreenController.h"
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

// The smallest text drawn on the screen's canvases, in CSS pixels, and what it says.
nlohmann::json SmallestText(float pixelRatio) {
    if (!Engine::World::HasCurrent()) return nullptr;
    Engine::World* world = &Engine::World::Current();
    float smallest = 1e9f;
    std::string what;
    for (Engine::UI::Text* text : world->FindObjectsOfType<Engine::UI::Text>()) {
        if (!text->isActiveAndEnabled() || text->text.empty() || text->color.a <= 0.0f) continue;
        auto* canvas = text->gameObject()->GetComponentInParent<Engine::UI::Canvas>();
        if (canvas == nullptr || !canvas->isActiveAndEnabled()) continue;
        const float size = text->fontSize * canvas->rootCanvas()->scaleFactor() / pixelRatio;
        if (size < smallest) {
            smallest = size;
            what = text->text;
        }
    }
    if (what.empty()) return nullptr;
    return {{"size", smallest}, {"text", what}};
}

nlohmann::json Probe(float pixelRatio) {
    nlohmann::json out = nlohmann::json::object();
    out["audio"] = AudioState();
    using VornExtensions::ConfigGUI::GUIConfigSceneManager;
    const GUIConfigSceneManager* console = GUIConfigSceneManager::Current();
    out["console"] = {{"scene", Engine::World::Current().HasScene(GUIConfigSceneManager::SettingsScene)},
                      {"gear", console != nullptr && console->overlayButton &&
                                   console->overlayButton->activeInHierarchy()}};
    Engine::Container* container = PageGame();
    if (container == nullptr) return out;
    if (auto* game = container->TryResolve<GameManager>()) {
        out["state"] = ToString(game->GetGameState());
        out["level"] = game->Progress().Level.Value();
        out["coins"] = game->Progress().Coins.Value();
    }
    if (auto* levels = container->TryResolve<LevelManager>()) out["movesLeft"] = levels->MovesLeft.Value();
    nlohmann::json dock = nlohmann::json::array();
    if (auto* stacks = container->TryResolve<StackManager>()) {
        out["moving"] = stacks->IsStackMoving();
        out["placing"] = stacks->IsPlacing();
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
    if (auto* grid = container->TryResolve<GridManager>(); grid && !grid->Nodes().empty()) {
        glm::vec2 low(1e9f), high(-1e9f);
        for (GridNode* node : grid->Nodes()) {
            if (node == nullptr) continue;
            for (float dx : {-0.5f, 0.5f})
                for (float dz : {-0.5f, 0.5f}) {
                    const nlohmann::json at = OnCanvas(node->Position + glm::vec3(dx, 0, dz), pixelRatio);
                    if (at.is_null()) continue;
                    low = glm::min(low, glm::vec2(at[0].get<float>(), at[1].get<float>()));
                    high = glm::max(high, glm::vec2(at[0].get<float>(), at[1].get<float>()));
                }
        }
        out["board"] = {{"left", low.x}, {"top", low.y}, {"right", high.x}, {"bottom", high.y}};
    }
    const glm::vec2 screen(static_cast<float>(Engine::Screen::width),
                           static_cast<float>(Engine::Screen::height));
    const glm::vec4 area = HudLayout::FreeArea(screen, Engine::Screen::safeArea, false);
    out["freeArea"] = {{"left", area.x / pixelRatio},
                       {"top", (screen.y - area.w) / pixelRatio},
                       {"right", area.z / pixelRatio},
                       {"bottom", (screen.y - area.y) / pixelRatio}};
    // A start after the tutorial opens on the level map: where its Play button is, to tap it.
    if (auto* screens = container->TryResolve<VornExtensions::AutoGUI::ScreenController>()) {
        for (const auto& screen : screens->OpenedScreens()) {
            if (!screen || screen->GUIScreenType != GUIScreenType::Home) continue;
            if (auto* play = screen->GetModule(VornExtensions::AutoGUI::ID::HomePlayButton)) {
                const auto* rect =
                    static_cast<const Engine::UI::RectTransform*>(play->gameObject()->transform());
                const auto corners = rect->GetWorldCorners();
                const glm::vec2 centre = glm::vec2(corners[0] + corners[2]) * 0.5f;
                out["homePlay"] = {centre.x / pixelRatio,
                                   (static_cast<float>(Engine::Screen::height) - centre.y) / pixelRatio};
            }
        }
    }
    out["smallestText"] = SmallestText(pixelRatio);
    return out;
}

}  // namespace

}  // namespace Stackfold::App

extern "C" EMSCRIPTEN_KEEPALIVE const char* stackfold_probe(float pixelRatio) {
    static std::string text;
    text = Stackfold::App::Probe(pixelRatio > 0 ? pixelRatio : 1.0f).dump();
    return text.c_str();
}
