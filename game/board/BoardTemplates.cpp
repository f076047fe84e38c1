// How the board's pieces look and what they are made of.
#include "game/board/BoardTemplates.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/scene/BlobShadow.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/render/scene/ParticleSystem.h"
#include "engine/render/scene/TextLabel.h"
#include "game/board/Block.h"
#include "game/board/BlockMarks.h"
#include "game/board/BoardPalette.h"
#include "game/board/Box.h"
#include "game/board/BoxBreakAnimator.h"
#include "game/board/NodeVisual.h"
#include "game/board/Stack.h"
#include "game/templates/TemplateRegistry.h"
#include "game/visuals/DestroyGO.h"
#include "game/visuals/MergeVFX.h"
#include "game/visuals/ParticleBurst.h"
#include "utility/ProjectConstants.h"

namespace Stackfold::BoardTemplates {

namespace {

// A block is a slab this size, standing on its origin.
constexpr glm::vec3 SlabSize{0.9f, 0.2f, 0.9f};
// The tile is drawn a little smaller than the 1 x 1 collider that NodeVisualPrb gives it.
constexpr float TileSize = 0.94f;
// The crate stands on its origin, so its height of 0.56 is also where the layers and the hit count
// start.
constexpr glm::vec3 CrateSize{0.92f, 0.56f, 0.92f};
constexpr float CrateLayerHeight = 0.12f;
// The count label lies flat; the stack turns it again whenever its arrow turns.
const glm::quat Flat = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
const Engine::Rgba Ink{0.11f, 0.12f, 0.26f, 1.0f};

// The name is kept on the material as well as being its registry key; RegisterAll passes the same
// string for both.
Engine::MaterialPtr MakeMaterial(const std::string& name, Engine::Rgba color, Engine::Rgba shadow) {
    auto material = std::make_shared<Engine::Material>(color);
    material->shadowColor = shadow;
    material->name = name;
    return material;
}

// The position is relative to the parent, so the offsets in the templates below are measured from
// the object they hang from.
Engine::GameObject* Child(Engine::GameObject& parent, const char* name, const glm::vec3& localPosition = {}) {
    Engine::GameObject* child = Engine::World::Current().CreateGameObject(name, parent.transform());
    child->transform()->SetLocalPosition(localPosition);
    return child;
}

// Scales the mesh first and moves it second, so `center` isn't scaled. For a mesh one unit high
// and centred on its origin, the slab's size and a centre at y = 0.1 put it between y = 0 and 0.2.
glm::mat4 Placement(const glm::vec3& size, const glm::vec3& center) {
    return glm::scale(glm::translate(glm::mat4(1.0f), center), size);
}

// The quarter turn about x lays the text down with its top towards +z, away from the camera. The
// white labels need the dark outline to stay readable on pale blocks.
Engine::TextLabel* Label(Engine::GameObject& object, float size, Engine::Rgba color) {
    auto* label = object.AddComponent<Engine::TextLabel>();
    label->size = size;
    label->color = color;
    label->bold = true;
    label->outlineWidth = 0.08f;
    label->outlineColor = Ink;
    object.transform()->SetRotation(Flat);
    return label;
}

// Pairs a particle system with the ParticleBurst that holds its particle count. The settings are
// copied, so a caller may change its own and use them again for another effect.
Engine::ParticleSystem* Burst(Engine::GameObject& object, int count,
                              Engine::ParticleSystem::Settings settings) {
    auto* particles = object.AddComponent<Engine::ParticleSystem>();
    particles->settings = settings;
    auto* burst = object.AddComponent<ParticleBurst>();
    burst->particles = particles;
    burst->count = count;
    return particles;
}

}  // namespace

// Stacks and node tiles are put on separate layers, so that a query limited to one layer doesn't
// return the other.
int StackLayer() {
    return Utility::Layers::INPUT_INT;
}
int NodeVisualLayer() {
    return Utility::Layers::NODE_VISUAL_INT;
}

// The builder keeps a reference to the registry and looks materials up when it runs, so the
// registry must outlive the template and hold these materials by then. The StackPrb, NodeVisualPrb
// and BoxPrefab builders depend on it in the same way.
Engine::Template<Block> BlockPrb(const TemplateRegistry& registry) {
    return {"BlockPrb", [&registry](Engine::GameObject& root) {
                auto* block = root.AddComponent<Block>();
                // Blue is only a starting look for the slab and both marks; SetMatColor replaces
                // it with the block's own colour.
                block->meshRenderer =
                    root.AddComponent<Engine::MeshRenderer>("RoundedBox", registry.GetMaterial("Block_Blue"));
                // Raising the mesh by half its height leaves the object's origin at the slab's
                // base.
                block->meshRenderer->meshOffset = Placement(SlabSize, {0, SlabSize.y * 0.5f, 0});
                // The mark sits just above the slab's top face.
                Engine::GameObject* mark = Child(root, "Mark", {0, SlabSize.y + 0.004f, 0});
                block->markRenderer = mark->AddComponent<Engine::MeshRenderer>(
                    BlockMarks::MeshFor(MatColor::Blue), registry.GetMaterial("BlockMark"));
                // A smaller copy stands on the side towards the camera (-z), within the slab's height.
                Engine::GameObject* side =
                    Child(root, "SideMark", {0, SlabSize.y * 0.5f, -SlabSize.z * 0.5f - 0.004f});
                // The mark mesh faces up (+y); a turn of -90 degrees about x makes it face -z.
                side->transform()->SetLocalRotation(glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0)));
                // Fits the mark to four fifths of the slab's height: 0.2 x 0.8 / 0.42 is a scale
                // of about 0.38, so a mark of nominal size becomes 0.16 high.
                side->transform()->SetLocalScale(glm::vec3(SlabSize.y * 0.8f / BlockMarks::Size));
                block->sideMarkRenderer = side->AddComponent<Engine::MeshRenderer>(
                    BlockMarks::MeshFor(MatColor::Blue), registry.GetMaterial("BlockMark"));
                return block;
            }};
}

Engine::Template<Stack> StackPrb(const TemplateRegistry& registry) {
    return {
        "StackPrb", [&registry](Engine::GameObject& root) {
            auto* stack = root.AddComponent<Stack>();
            root.SetLayer(StackLayer());
            // The collider is centred at half its height, so it reaches from the stack's base up
            // to 0.5.
            stack->collider =
                root.AddComponent<Engine::BoxCollider>(glm::vec3(1.0f, 0.5f, 1.0f), glm::vec3(0, 0.25f, 0));
            auto* shadow = root.AddComponent<Engine::BlobShadow>();
            shadow->size = glm::vec2(1.0f);

            // Board arrow on top: the arrow ahead, the count behind it.
            Engine::GameObject* arrow = Child(root, "Arrow");
            stack->ArrowTR = arrow->transform();
            // The arrow and its count are both children of the object behind ArrowTR, so one
            // rotation swings the two around the stack's centre. The count lies slightly higher
            // than the arrow, 0.02 against 0.012, which keeps the flat surfaces apart.
            Engine::GameObject* arrowMesh = Child(*arrow, "ArrowMesh", {0, 0.012f, 0.16f});
            arrowMesh->transform()->SetLocalScale(glm::vec3(0.36f));
            stack->ArrowSprite =
                arrowMesh->AddComponent<Engine::MeshRenderer>("Arrow", registry.GetMaterial("BoardArrow"));
            Engine::GameObject* count = Child(*arrow, "Count", {0, 0.02f, -0.2f});
            stack->BlockCountTextTR = count->transform();
            stack->BlockText = Label(*count, 0.3f, Engine::Rgba(1.0f));

            // Dock arrow: a larger dark arrow with the count, shown while the stack waits in the dock.
            Engine::GameObject* rotator = Child(root, "ArrowRotator");
            // The dock arrow has two levels: the outer object takes the rotation, and the inner
            // one can be shown or hidden without disturbing it.
            stack->ArrowRotatorTR = rotator->transform();
            Engine::GameObject* inDock = Child(*rotator, "ArrowInDock");
            stack->ArrowInDockGO = inDock;
            Engine::GameObject* dockArrow = Child(*inDock, "DockArrow", {0, 0.012f, 0.14f});
            dockArrow->transform()->SetLocalScale(glm::vec3(0.46f));
            // A starting material; the colour assets name a dock arrow material for each block
            // colour.
            stack->ArrowInDockMR =
                dockArrow->AddComponent<Engine::MeshRenderer>("Arrow", registry.GetMaterial("Arrow_Blue"));
            Engine::GameObject* number = Child(*inDock, "Number", {0, 0.02f, -0.24f});
            stack->ArrowInDockNumberText = Label(*number, 0.32f, Engine::Rgba(1.0f));
            return stack;
        }};
}

Engine::Template<NodeVisual> NodeVisualPrb(const TemplateRegistry& registry) {
    return {"NodeVisualPrb", [&registry](Engine::GameObject& root) {
                auto* visual = root.AddComponent<NodeVisual>();
                root.SetLayer(NodeVisualLayer());
                // The tile lies just under the blocks standing on the node; the whole square is hit.
                auto* tile = root.AddComponent<Engine::MeshRenderer>("Tile", registry.GetMaterial("Tile"));
                // Just below zero, so the tile's surface doesn't coincide with the underside of a
                // slab, which stands at y = 0.
                tile->meshOffset =
                    glm::scale(glm::translate(glm::mat4(1.0f), {0, -0.01f, 0}), glm::vec3(TileSize));
                // The collider is 0.1 thick and centred at -0.05, so its top is level with the
                // node's surface at y = 0.
                root.AddComponent<Engine::BoxCollider>(glm::vec3(1.0f, 0.1f, 1.0f), glm::vec3(0, -0.05f, 0));
                return visual;
            }};
}

Engine::Template<Stackfold::Box> BoxPrefab(const TemplateRegistry& registry) {
    return {"BoxPrefab", [&registry](Engine::GameObject& root) {
                auto* box = root.AddComponent<Stackfold::Box>();
                Engine::GameObject* crate = Child(root, "Crate");
                auto* crateMesh =
                    crate->AddComponent<Engine::MeshRenderer>("Crate", registry.GetMaterial("Crate"));
                crateMesh->meshOffset = Placement(CrateSize, {0, CrateSize.y * 0.5f, 0});

                // One thinner crate layer on top per hit beyond the first; Setup shows the ones needed.
                for (int i = 0; i < MaxBoxLayers; ++i) {
                    // This is the layer's centre, with a gap of 0.01 between layers: the first
                    // lies at 0.62 and the second at 0.75.
                    const float y =
                        CrateSize.y + CrateLayerHeight * (static_cast<float>(i) + 0.5f) + 0.01f * i;
                    Engine::GameObject* layer = Child(*crate, "Layer", {0, y, 0});
                    auto* mesh =
                        layer->AddComponent<Engine::MeshRenderer>("Crate", registry.GetMaterial("Crate"));
                    // Slightly narrower than the crate, so the layers read as separate steps. The
                    // mesh is centred on the layer's own origin, which is why layerTop below
                    // starts from half the layer's height.
                    mesh->meshOffset =
                        Placement({CrateSize.x * 0.96f, CrateLayerHeight, CrateSize.z * 0.96f}, {});
                    layer->SetActive(false);
                    // Layers are added from the bottom up, so index 0 is the one resting on the
                    // crate.
                    box->BoardVisuals.push_back(layer->transform());
                }

                // The hits left, lying on the top of the crate; the crate's layers are its children.
                Engine::GameObject* power = Child(*crate, "Power", {0, CrateSize.y + 0.01f, 0});
                box->powerText = Label(*power, 0.46f, Engine::Rgba(1.0f));
                // A thicker outline than Label's default of 0.08, for the larger digits.
                box->powerText->outlineWidth = 0.12f;
                // Two resting heights for the hit count: 0.57 above the crate's origin when no
                // layer is shown, and 0.07 above a layer's centre. Both must follow any change to
                // the crate's or the layers' height.
                box->crateTop = CrateSize.y + 0.01f;
                box->layerTop = CrateLayerHeight * 0.5f + 0.01f;

                Engine::ParticleSystem::Settings splinters;
                splinters.startColor = Engine::Rgba(0.87f, 0.64f, 0.4f, 1.0f);
                splinters.endColor = Engine::Rgba(0.56f, 0.36f, 0.2f, 0.0f);
                splinters.startSpeed = 2.5f;
                splinters.startSize = 0.12f;
                splinters.coneAngle = 70;
                Engine::GameObject* hit = Child(root, "HitVFX", {0, CrateSize.y, 0});
                box->boardVFX = hit->AddComponent<Engine::ParticleSystem>();
                // The hit effect takes its copy here, before the settings are made stronger for
                // the final break. It has no ParticleBurst, unlike the break effect.
                box->boardVFX->settings = splinters;

                auto* animator = root.AddComponent<BoxBreakAnimator>();
                animator->crate = crate->transform();
                // Disabled in the template, so the break animation doesn't run until it is
                // enabled.
                animator->SetEnabled(false);
                box->boxAnimator = animator;

                Engine::GameObject* destroyVfx = Child(root, "DestroyVFX", {0, CrateSize.y * 0.5f, 0});
                // The final break reuses the splinter colours but throws larger, faster pieces in
                // all directions.
                splinters.startSpeed = 4.0f;
                splinters.startSize = 0.16f;
                splinters.coneAngle = 180;
                Burst(*destroyVfx, 30, splinters);
                // The break effect starts inactive, so its burst waits until the object is
                // switched on.
                destroyVfx->SetActive(false);
                box->boxDestroyVFX_GO = destroyVfx;
                return box;
            }};
}

Engine::Template<MergeVFX> Merge_VFX_Prefab() {
    return {"Merge_VFX_Prefab", [](Engine::GameObject& root) {
                auto* vfx = root.AddComponent<MergeVFX>();
                vfx->setColor = true;
                Engine::ParticleSystem::Settings sparks;
                sparks.startLifetime = 0.7f;
                sparks.startSpeed = 3.5f;
                sparks.startSize = 0.16f;
                sparks.gravity = 5.0f;
                sparks.coneAngle = 60;
                vfx->MergePS = Burst(root, 24, sparks);
                auto* timer = root.AddComponent<DestroyGO>();
                // The timer outlasts the sparks' 0.7 s lifetime, so they have faded before the
                // object goes.
                timer->time = 1.5f;
                return vfx;
            }};
}

Engine::Template<Engine::ParticleSystem> BombVFX_Prefab() {
    return {"BombVFX_Prefab", [](Engine::GameObject& root) {
                Engine::ParticleSystem::Settings fire;
                fire.startColor = Engine::Rgba(1.0f, 0.82f, 0.3f, 1.0f);
                fire.endColor = Engine::Rgba(0.95f, 0.3f, 0.1f, 0.0f);
                fire.startLifetime = 0.5f;
                fire.startSpeed = 6.0f;
                fire.startSize = 0.28f;
                fire.gravity = 2.0f;
                fire.additive = true;
                // The blast sits on the root and is what the template returns; the smoke is a
                // child, so it is removed together with it.
                Engine::ParticleSystem* blast = Burst(root, 40, fire);

                Engine::ParticleSystem::Settings smoke;
                smoke.startColor = Engine::Rgba(0.55f, 0.55f, 0.6f, 0.8f);
                smoke.endColor = Engine::Rgba(0.7f, 0.7f, 0.75f, 0.0f);
                smoke.startLifetime = 1.0f;
                smoke.startSpeed = 1.5f;
                smoke.startSize = 0.4f;
                // The smoke swells as it fades, from 0.4 to 0.64, and its negative gravity makes
                // it drift upwards.
                smoke.endSizeFactor = 1.6f;
                smoke.gravity = -0.5f;
                Burst(*Child(root, "Smoke"), 14, smoke);

                auto* timer = root.AddComponent<DestroyGO>();
                // Long enough for the smoke, which lives for 1 s, twice as long as the fire.
                timer->time = 1.5f;
                return blast;
            }};
}

// Materials are added before the templates, so the lookups in the builders find them whenever a
// template is built. A new block colour in the palette gets both its materials from this loop.
void RegisterAll(TemplateRegistry& registry) {
    for (const BoardPalette::ColorLook& look : BoardPalette::Colors()) {
        const std::string block = BoardPalette::BlockMaterialName(look.color);
        const std::string arrow = BoardPalette::ArrowMaterialName(look.color);
        registry.AddMaterial(block, MakeMaterial(block, look.main, look.shadow));
        // The arrow's main tone is the slab's shaded one, so it stands out darker than the block;
        // its own shade is 70 percent of that. The last factor of 1 leaves alpha unchanged.
        registry.AddMaterial(arrow,
                             MakeMaterial(arrow, look.shadow, look.shadow * glm::vec4(0.7f, 0.7f, 0.7f, 1)));
    }
    // One mark material serves all colours, since the marks are told apart by shape.
    registry.AddMaterial("BlockMark",
                         MakeMaterial("BlockMark", {0.98f, 0.98f, 1.0f, 1}, {0.84f, 0.85f, 0.92f, 1}));
    registry.AddMaterial("BoardArrow", MakeMaterial("BoardArrow", {1, 1, 1, 1}, {0.85f, 0.86f, 0.92f, 1}));
    registry.AddMaterial("Tile", MakeMaterial("Tile", {0.96f, 0.96f, 1.0f, 1}, {0.74f, 0.76f, 0.88f, 1}));
    registry.AddMaterial("Crate", MakeMaterial("Crate", {0.87f, 0.64f, 0.4f, 1}, {0.56f, 0.36f, 0.2f, 1}));

    registry.Add(BlockPrb(registry));
    registry.Add(StackPrb(registry));
    registry.Add(NodeVisualPrb(registry));
    registry.Add(BoxPrefab(registry));
    registry.Add(Merge_VFX_Prefab());
    registry.Add(BombVFX_Prefab());
}

}  // namespace Stackfold::BoardTemplates
