// Builds the dock and its tray.
#include "game/move/DockPrb.h"

#include <glm/gtc/matrix_transform.hpp>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/scene/Material.h"
#include "engine/render/scene/MeshRenderer.h"

namespace Stackfold {

namespace {

// Wide enough for the three slots 1.5 apart, a little below the stacks standing on it.
constexpr glm::vec3 TraySize{4.6f, 0.12f, 1.5f};
constexpr float TrayDepth = -0.08f;
const Engine::Rgba TrayColor{0.86f, 0.83f, 0.95f, 1.0f};
const Engine::Rgba TrayShadow{0.66f, 0.62f, 0.80f, 1.0f};

}  // namespace

Engine::Template<Dock> DockPrb() {
    return {"DockPrb", [](Engine::GameObject& root) {
                auto* dock = root.AddComponent<Dock>();
                Engine::GameObject* tray = root.world().CreateGameObject("DockTray", root.transform());
                tray->transform()->SetLocalPosition({0.0f, TrayDepth, 0.0f});
                auto material = std::make_shared<Engine::Material>(TrayColor);
                material->shadowColor = TrayShadow;
                material->name = "DockTray";
                auto* mesh = tray->AddComponent<Engine::MeshRenderer>("RoundedBox", material);
                mesh->meshOffset = glm::scale(glm::mat4(1.0f), TraySize);
                // Hidden until the game enters Gameplay and the dock shows itself.
                tray->transform()->SetLocalScale(glm::vec3(0.0f));
                dock->dockTR = tray->transform();
                return dock;
            }};
}

}  // namespace Stackfold
