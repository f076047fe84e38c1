// The scene effect components, the box's hits and break, and the templates the configuration names.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/render/scene/ParticleSystem.h"
#include "game/board/BoardTemplates.h"
#include "game/board/BoxBreakAnimator.h"
#include "game/board/NodeVisual.h"
#include "game/visuals/ComponentDestroyerScript.h"
#include "game/visuals/DestroyGO.h"
#include "game/visuals/MergeVFX.h"
#include "tests/game/board/BoardFixture.h"

namespace Stackfold::Testing {
namespace {

// Creates effects and board objects from the registered templates, acts on them, and lets world
// time pass to see what remains. Objects that remove themselves are watched through an
// Engine::Ref, which tests false once its target is destroyed, where a raw pointer would dangle.
// Lifetimes are checked shortly before and shortly after the expected moment. The last test binds
// factories in a container and creates a stack through them.
class EffectsTest : public BoardTest {
protected:
    template <class T>
    T* Make(const char* name) {
        // The name and T must both match a registered template, otherwise Get throws
        // std::out_of_range.
        return Engine::Instantiate(templates.Get<T>(name));
    }
};

TEST_F(EffectsTest, ATimedEffectGoesAfterItsTimeOrFadesForAsLongAgain) {
    struct Case {
        bool particle;
        float alive;
        float gone;
    };
    // With time = 1 the plain effect goes at 1 second. The particle one stops emitting at 1 and
    // goes at 2, so both are checked 0.05 seconds either side.
    for (const Case c : {Case{false, 0.95f, 1.05f}, Case{true, 1.95f, 2.05f}}) {
        SCOPED_TRACE(c.particle ? "with particles" : "without particles");
        world.BeginConstruction();
        Engine::GameObject* effect = world.CreateGameObject("effect");
        // Both cases get a particle system; only the timer's Particle flag differs.
        auto* particles = effect->AddComponent<Engine::ParticleSystem>();
        auto* timer = effect->AddComponent<DestroyGO>();
        timer->Particle = c.particle;
        timer->time = 1.0f;
        world.EndConstruction();
        particles->Play();
        Engine::Ref<Engine::GameObject> alive(effect);

        world.RunFor(c.alive);
        ASSERT_TRUE(alive);
        // At 0.95 seconds the plain effect is still emitting, while at 1.95 the particle one has
        // been silent for most of a second. The assertion above comes first because particles dies
        // with its object.
        EXPECT_EQ(particles->isEmitting(), !c.particle) << "after its time a particle effect stops emitting";
        world.RunFor(c.gone - c.alive);
        EXPECT_FALSE(alive);
    }
}

TEST_F(EffectsTest, TheMergeEffectTakesTheMergedColourOnlyWhenAskedTo) {
    MergeVFX* vfx = Make<MergeVFX>("Merge_VFX_Prefab");
    const Engine::Rgba red = BoardPalette::LookOf(MatColor::Red).vfx;
    vfx->Setup(red);
    EXPECT_EQ(vfx->MergePS->settings.startColor, red);

    MergeVFX* fixed = Make<MergeVFX>("Merge_VFX_Prefab");
    fixed->setColor = false;
    // Read before Setup, so the comparison shows that Setup left the colour alone.
    const Engine::Rgba own = fixed->MergePS->settings.startColor;
    fixed->Setup(red);
    EXPECT_EQ(fixed->MergePS->settings.startColor, own);

    // The burst needs one world step before there are particles to count.
    world.Step();
    EXPECT_GT(vfx->MergePS->ParticleCount(), 0) << "it bursts as soon as it is placed";
    Engine::Ref<MergeVFX> alive(vfx);
    world.RunFor(2.0f);
    EXPECT_FALSE(alive) << "and cleans up after itself";
}

TEST_F(EffectsTest, TheColliderRemoverStripsTheWholeHierarchyIncludingInactiveParts) {
    Stack* stack = MakeStack({MatColor::Blue, MatColor::Red});
    Engine::GameObject* hidden = world.CreateGameObject("hidden", stack->transform());
    hidden->AddComponent<Engine::BoxCollider>();
    hidden->SetActive(false);
    // The remover sits on an object of its own and reaches the stack only through myObject.
    auto* remover = world.CreateGameObject("remover")->AddComponent<ComponentDestroyerScript>();
    remover->myObject = stack->gameObject();

    remover->DestroyColliders();
    // The stack brings one collider and the hidden child the other, so a search that skipped
    // inactive objects would count 1.
    EXPECT_EQ(remover->RemovedColliderCount(), 2u);
    // The true argument includes inactive objects; without it, a collider left on the hidden child
    // would go unnoticed.
    EXPECT_TRUE(stack->gameObject()->GetComponentsInChildren<Engine::BoxCollider>(true).empty());
}

TEST_F(EffectsTest, TheTileCarriesAColliderOnTheNodeVisualLayer) {
    NodeVisual* tile = Make<NodeVisual>("NodeVisualPrb");
    auto* collider = tile->GetComponent<Engine::BoxCollider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_TRUE(collider->enabled());
    EXPECT_EQ(tile->gameObject()->layer(), BoardTemplates::NodeVisualLayer());
    EXPECT_EQ(MakeStack({MatColor::Blue})->gameObject()->layer(), BoardTemplates::StackLayer());
}

TEST_F(EffectsTest, ABoxShowsOneLayerPerExtraHitAndLosesOneOnEachHit) {
    Box* box = Make<Box>("BoxPrefab");
    auto activeLayers = [box] {
        int active = 0;
        for (Engine::Transform* layer : box->BoardVisuals)
            active += layer->gameObject()->activeSelf() ? 1 : 0;
        return active;
    };
    // The last hit breaks the box itself and needs no layer, so a power of 3 shows 2 layers and a
    // power of 1 shows none.
    box->Setup(3);
    EXPECT_EQ(activeLayers(), 2);
    box->BreakBox();
    EXPECT_EQ(box->BoxPower, 2);
    EXPECT_EQ(activeLayers(), 1);
    // After the hit the power is 2, and the layer at index 1 is switched off while index 0 stays.
    EXPECT_FALSE(box->BoardVisuals[1]->gameObject()->activeSelf()) << "the top layer goes first";
    EXPECT_GT(box->boardVFX->ParticleCount(), 0);

    Box* single = Make<Box>("BoxPrefab");
    single->Setup(1);
    EXPECT_EQ(std::count_if(single->BoardVisuals.begin(), single->BoardVisuals.end(),
                            [](Engine::Transform* layer) { return layer->gameObject()->activeSelf(); }),
              0);
}

TEST_F(EffectsTest, ANodesBoxBreaksOnItsLastHitAndReleasesItsStack) {
    Build({"b2u1 0"});
    GridNode* node = Node(0, 0);
    // Kept here because the node drops its own link when the box breaks, while the object lives on
    // for the animation.
    Engine::Ref<Box> box = node->Box;
    Stack* stack = node->Content.Get();

    // BreakBox returns true only for the hit that breaks the box. It returns false both for a hit
    // the box survives and for a node without a box, so HasBox is needed to tell those two apart.
    EXPECT_FALSE(node->BreakBox());
    EXPECT_TRUE(node->HasBox());
    EXPECT_TRUE(node->BreakBox());
    EXPECT_FALSE(node->HasBox()) << "the node forgets the box at once";
    ASSERT_TRUE(box) << "its object stays for the break animation";
    EXPECT_TRUE(box->boxDestroyVFX_GO->activeSelf());
    EXPECT_TRUE(box->boxAnimator->enabled());
    EXPECT_FALSE(Node(1, 0)->BreakBox()) << "nothing to hit";
    world.Step();
    EXPECT_GT(box->boxDestroyVFX_GO->GetComponent<Engine::ParticleSystem>()->ParticleCount(), 0);

    world.RunFor(0.3f);
    EXPECT_NEAR(stack->transform()->localScale().x, 1.0f, 1e-3f) << "the stack grows back to full size";
    // Together with the 0.3 seconds above, this stops about 0.05 before DestroyDelay, and the next
    // 0.1 passes it. It needs a DestroyDelay above 0.35.
    world.RunFor(Box::DestroyDelay - 0.35f);
    EXPECT_TRUE(box);
    world.RunFor(0.1f);
    EXPECT_FALSE(box);
}

TEST_F(EffectsTest, EveryBoardTemplateResolvesByItsConfigurationName) {
    auto& registry = templates;
    EXPECT_NO_THROW(registry.Get<Block>(assets.BlockPrb));
    EXPECT_NO_THROW(registry.Get<Stack>(assets.StackPrb));
    EXPECT_NO_THROW(registry.Get<Box>(assets.BoxPrefab));
    EXPECT_NO_THROW(registry.Get<NodeVisual>(assets.NodeVisualPrb));
    EXPECT_NO_THROW(registry.Get<MergeVFX>(assets.Merge_VFX_Prefab));
    EXPECT_NO_THROW(registry.Get<Engine::ParticleSystem>(assets.BombVFX_Prefab));
    // The name exists, but it belongs to a Block, so a lookup by name alone would wrongly succeed.
    EXPECT_THROW(registry.Get<Stack>(assets.BlockPrb), std::out_of_range) << "a template of another type";
    EXPECT_THROW(registry.Get<Stack>("NoSuchPrb"), std::out_of_range);
    for (MatColor color : FiveColors()) {
        EXPECT_NO_THROW(registry.GetMaterial(assets.GetNodeMat(color)));
        EXPECT_NO_THROW(registry.GetMaterial(assets.GetArrowMat(color)));
    }

    Engine::ParticleSystem* bomb =
        Engine::Instantiate(registry.Get<Engine::ParticleSystem>("BombVFX_Prefab"));
    Engine::Ref<Engine::ParticleSystem> alive(bomb);
    world.Step();
    EXPECT_GT(bomb->ParticleCount(), 0);
    world.RunFor(2.0f);
    EXPECT_FALSE(alive);
}

TEST_F(EffectsTest, FactoriesBoundThroughTheContainerMakeWiredStacks) {
    Engine::Container container;
    container.BindInstance(&gameplay);
    container.BindInstance(&assets);
    container.BindInstance(&templates);
    // kind only carries the type to create. Callers pass a null pointer, and it is never
    // dereferenced.
    auto makeAndInject = [&container, this](auto* kind, const std::string& name) {
        using T = std::remove_pointer_t<decltype(kind)>;
        // The name is captured by value because the returned function outlives this call. The
        // container is captured by reference and must outlive the factories bound to it.
        return [&container, this, name](glm::vec3 p, glm::quat r, Engine::Transform* parent) {
            T* made = Engine::Instantiate(templates.Get<T>(name), p, r, parent);
            // Injection happens before the object is handed back, so whoever calls Create gets a
            // stack that is ready for Initialize.
            container.Inject(made);
            return made;
        };
    };
    container.BindFactory<Block, glm::vec3, glm::quat, Engine::Transform*>(
        makeAndInject(static_cast<Block*>(nullptr), assets.BlockPrb));
    container.BindFactory<Stack, glm::vec3, glm::quat, Engine::Transform*>(
        makeAndInject(static_cast<Stack*>(nullptr), assets.StackPrb));

    auto* factory = container.Resolve<StackFactory>();
    Stack* stack = factory->Create({2, 0, 1}, glm::quat(1, 0, 0, 0), owner->transform());
    stack->Initialize(3, MatColor::Purple, UnfoldDirection::Left, false);
    EXPECT_EQ(stack->GetPosition(), glm::vec3(2, 0, 1));
    EXPECT_EQ(stack->transform()->parent(), owner->transform());
    ASSERT_EQ(stack->Count(), 3);
    EXPECT_EQ(stack->Peak()->meshRenderer->sharedMaterial, templates.GetMaterial("Block_Purple"));
}

}  // namespace
}  // namespace Stackfold::Testing
