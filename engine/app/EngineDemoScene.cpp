// Builds the engine demo scene from plain engine components.
#include "engine/app/EngineDemoScene.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/IconAtlas.h"
#include "engine/render/scene/BlobShadow.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/Light.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/render/scene/ParticleSystem.h"
#include "engine/render/scene/SpriteRenderer.h"
#include "engine/render/scene/TextLabel.h"

namespace Engine {

// Fills the current World with a fixed scene: a tilted orthographic camera, a light, a floor of 5
// by 5 tiles, five coloured blocks, a title and ten icons. Objects are created through the World
// and set up through the fields of their components. After that the only behaviour added here is
// TapBurst, which emits particles where the pointer meets the ground, in the same five colours as
// the blocks.
const glm::vec4 EngineDemoColors[5] = {
    {0.26f, 0.55f, 0.96f, 1}, {0.30f, 0.80f, 0.45f, 1}, {0.95f, 0.34f, 0.36f, 1},
    {0.99f, 0.80f, 0.25f, 1}, {0.66f, 0.42f, 0.92f, 1},
};

// Centres five blocks on x = 0: index 0 lies at x = -2 and index 4 at x = 2, which are the x
// positions of the tile columns, over the row z = 0.
glm::vec3 EngineDemoBlockPosition(int index) {
    return {static_cast<float>(index) - 2.0f, 0.2f, 0.0f};
}

namespace {

// Bursts particles on the ground where the pointer goes down.
class TapBurst : public Component {
protected:
    // Casts a ray from the pointer through the main camera and cuts it with the ground plane y =
    // 0; a frame without a press or without a camera does nothing.
    void Update() override {
        if (!Input::GetPointerDown()) return;
        Camera* camera = Camera::main();
        if (!camera) return;
        Ray ray = camera->ScreenPointToRay(Input::pointerPosition());
        // A ray almost parallel to the ground would make the division below blow up.
        if (std::abs(ray.direction.y) < 1e-4f) return;
        // Solves origin.y + distance * direction.y = 0. An origin 10 high with direction.y = -0.5
        // gives 20; a negative result lies behind the ray's origin and is ignored.
        float distance = -ray.origin.y / ray.direction.y;
        if (distance < 0) return;
        transform()->SetPosition(ray.GetPoint(distance) + glm::vec3(0, 0.3f, 0));
        // Not checked for null: the object must also carry a ParticleSystem, as
        // BuildEngineDemoScene arranges.
        auto* particles = GetComponent<ParticleSystem>();
        // The counter steps through the palette, so the sixth burst has the first colour again.
        particles->settings.startColor = EngineDemoColors[burstCount++ % 5];
        particles->Emit(40);
    }

private:
    int burstCount = 0;
};

// The index also picks the colour, so it must be 0 to 4.
void AddBlock(World& world, int index) {
    GameObject* block = world.CreateGameObject("Block" + std::to_string(index));
    block->transform()->SetPosition(EngineDemoBlockPosition(index));
    auto* renderer =
        block->AddComponent<MeshRenderer>("RoundedBox", std::make_shared<Material>(EngineDemoColors[index]));
    // The scale sits in the mesh offset and leaves the transform unscaled, so the collider repeats
    // the same three numbers; change both together.
    renderer->meshOffset = glm::scale(glm::mat4(1), glm::vec3(0.9f, 0.3f, 0.9f));
    block->AddComponent<BlobShadow>()->groundHeight = 0.01f;
    auto* collider = block->AddComponent<BoxCollider>();
    collider->size = {0.9f, 0.3f, 0.9f};
}

}  // namespace

void BuildEngineDemoScene() {
    World& world = World::Current();

    GameObject* cameraObject = world.CreateGameObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->orthographicSize = 4.5f;
    camera->background = BackgroundGradient{};
    cameraObject->transform()->SetRotation(glm::quat(glm::radians(glm::vec3(55, 0, 0))));
    // The rotation must be set first, because forward() depends on it. Stepping back 20 units
    // along the view direction keeps the world origin in the centre of the view.
    cameraObject->transform()->SetPosition(-cameraObject->transform()->forward() * 20.0f);

    GameObject* light = world.CreateGameObject("Directional Light");
    light->AddComponent<Light>();
    light->transform()->SetRotation(glm::quat(glm::radians(glm::vec3(50, -30, 0))));

    // One material is shared by all 25 tiles, so a change to it shows on the whole floor.
    auto tileMaterial = std::make_shared<Material>(glm::vec4(0.97f, 0.95f, 1.0f, 1));
    for (int x = 0; x < 5; ++x) {
        for (int z = -2; z <= 2; ++z) {
            GameObject* tile = world.CreateGameObject("Tile");
            tile->transform()->SetPosition({x - 2.0f, 0, static_cast<float>(z)});
            auto* renderer = tile->AddComponent<MeshRenderer>("Tile", tileMaterial);
            renderer->meshOffset = glm::scale(glm::mat4(1), glm::vec3(0.94f, 1, 0.94f));
        }
    }
    for (int i = 0; i < 5; ++i) AddBlock(world, i);

    GameObject* label = world.CreateGameObject("Title");
    label->transform()->SetPosition({0, 0.05f, -1.6f});
    label->transform()->SetRotation(glm::quat(glm::radians(glm::vec3(90, 0, 0))));
    auto* text = label->AddComponent<TextLabel>();
    text->text = "Stackfold";
    text->size = 0.7f;
    text->color = {0.25f, 0.22f, 0.45f, 1};

    const char* icons[] = {"coin", "bomb", "reshuffle", "lock", "check",
                           "hand", "box",  "rainbow",   "star", "gear"};
    // The count must match the icons array.
    for (int i = 0; i < 10; ++i) {
        GameObject* icon = world.CreateGameObject(std::string("Icon ") + icons[i]);
        // The remainder gives the column and the integer division the row, five icons to a row.
        // Icon 7 is in column 2 of row 1, at x = -0.05 and y = 0.3.
        icon->transform()->SetPosition({-2.25f + (i % 5) * 1.1f, 1.4f - (i / 5) * 1.1f, 2.6f});
        auto* sprite = icon->AddComponent<SpriteRenderer>();
        sprite->sprite = IconAtlas::Current().Get(icons[i]);
        sprite->size = {0.9f, 0.9f};
        sprite->billboard = true;
    }

    GameObject* burst = world.CreateGameObject("TapBurst");
    burst->AddComponent<ParticleSystem>();
    burst->AddComponent<TapBurst>();
}

}  // namespace Engine
