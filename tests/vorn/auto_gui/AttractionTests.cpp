// Fly-to-target effects: the particle burst itself, the builder's end points (world and screen
// points, modules of open screens, stored and forced resolution), a run from start to arrival,
// and the collect animation's scatter, timing and completion.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/render/scene/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIParticleImage.h"
#include "tests/vorn/auto_gui/GuiTestSupport.h"
#include "vorn/auto_gui/attraction/GUIAttraction.h"
#include "vorn/auto_gui/attraction/GUIAttractionCanvas.h"
#include "vorn/auto_gui/attraction/GUIAttractionPlayer.h"
#include "vorn/auto_gui/attraction/Vorn_GUICollection.h"
#include "vorn/auto_gui/extensions/IInjectable.h"
#include "vorn/auto_gui/modules/TextModule.h"

namespace VornExtensions::AutoGUI::Testing {
namespace {

using Attraction::GUIAttraction;
using Attraction::GUIAttractionPlayer;
using Engine::UI::RectTransform;
using Engine::UI::UiBuilder;
using Engine::UI::UIParticleImage;

// Records that the effect instance was injected.
class InjectionProbe : public Engine::Component, public Extensions::IInjectable {
public:
    void InjectDependencies(Engine::Container&) override { injected = true; }
    // Lets a test tell an injected effect from a plain copy.
    bool injected = false;
};

// The particle count is captured by value because the returned template is used after this call
// has ended.
Engine::Template<GUIAttraction> EffectTemplate(int particles = 3) {
    return {"CollectedEffect", [particles](Engine::GameObject& root) {
                // Comes before the target is created, since the target is parented to the
                // transform that root has at that moment.
                root.ReplaceTransform<RectTransform>();
                auto* effect = root.AddComponent<GUIAttraction>();
                auto* burst = root.AddComponent<UIParticleImage>();
                // Leaves the start to an explicit Play, so the sprite, settings and end points can
                // be applied first.
                burst->playOnAwake = false;
                burst->burstCount = particles;
                // One object serves as the attractor of the particles and as the effect's target,
                // so moving the effect's target also moves the point the particles fly to.
                RectTransform* target = UiBuilder::Object("Target", root.transform());
                burst->attractorTarget = target;
                effect->target = target;
                effect->particleImage = burst;
                root.AddComponent<InjectionProbe>();
                return effect;
            }};
}

class AttractionTest : public GuiFixture {
protected:
    // The camera looks down at the origin from above and behind, so a projected point differs
    // clearly from the world point it came from. The Gameplay screen is only registered here; a
    // test that needs its module has to open it through GetGUIScreen.
    AttractionTest() {
        Engine::GameObject* cameraObject = world.CreateGameObject("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->transform()->SetPosition({0, 10, -10});
        cameraObject->transform()->LookAt({0, 0, 0});
        camera = cameraObject->AddComponent<Engine::Camera>();
        settings.AddGUIScreen(
            GUIScreenType::Gameplay,
            GUIScreenBuilder::MakeTemplate("Gameplay", GUIScreenType::Gameplay, [](auto& b) {
                auto* goal = b.Text(b.Content(), ID::Target1, "0/20");
                goal->TMP->rectTransform()->Place({0.5f, 1.0f}, {200, 80}, {0, -100});
            }));
    }
    // Reads the module's position at the moment of the call, so the result follows the label when
    // a test moves it. The screen must be open.
    glm::vec3 GoalPosition(GUIScreen* screen) {
        return ModuleOf<Modules::TextModule>(screen, ID::Target1)->Position();
    }
    // An effect that plays is a child of the attraction canvas, so the child count tells how many
    // exist.
    size_t EffectsOnCanvas() {
        return static_cast<size_t>(container.Resolve<GUIAttractionCanvas>()->transform()->childCount());
    }

    // Owned by the world through its object; set in the constructor.
    Engine::Camera* camera = nullptr;
};

TEST_F(AttractionTest, WorldOriginsAreProjectedThroughTheCameraAndScreenOriginsKeptAsTheyAre) {
    auto player = api->DeclareAttraction(EffectTemplate());
    const glm::vec3 point{1.5f, 0.0f, 2.0f};
    player->From(point, true);
    EXPECT_EQ(player->Origin(), camera->WorldToScreenPoint(point));
    // A second From replaces the stored origin, so one player can serve both cases.
    player->From(point, false);
    EXPECT_EQ(player->Origin(), point);
    player->To(point, true);
    EXPECT_EQ(player->Destination(), camera->WorldToScreenPoint(point));
}

TEST_F(AttractionTest, AModuleDestinationIsResolvedOnceUnlessForced) {
    GUIScreen* screen = screens->GetGUIScreen(GUIScreenType::Gameplay, true, true);
    // Lays the screen out before any position is read; otherwise the first position would be
    // compared with one from a later layout.
    Engine::UI::Canvas::ForceUpdateCanvases();
    auto player = api->DeclareAttraction(EffectTemplate());
    player->To(ID::Target1, false);
    ASSERT_TRUE(player->DestinationSet());
    const glm::vec3 first = GoalPosition(screen);
    EXPECT_EQ(player->Destination(), first);

    auto* label = ModuleOf<Modules::TextModule>(screen, ID::Target1)->TMP.Get();
    label->rectTransform()->SetAnchoredPosition({120, -300});
    Engine::UI::Canvas::ForceUpdateCanvases();
    // If the label had not moved, the stored and the fresh position would be equal and the two
    // checks below would prove nothing.
    ASSERT_NE(GoalPosition(screen), first);
    player->To(ID::Target1, false);
    EXPECT_EQ(player->Destination(), first) << "a stored destination is kept";
    player->To(ID::Target1, true);
    EXPECT_EQ(player->Destination(), GoalPosition(screen)) << "forcing resolves the module again";
}

TEST_F(AttractionTest, WithoutAnOpenModuleARunFinishesAtOnceAndTheBuilderTriesAgainLater) {
    auto player = api->DeclareAttraction(EffectTemplate());
    // The screen is not open yet, so the module cannot be found and no destination is stored. The
    // player still remembers the ID for a later run.
    player->From(glm::vec3(100, 100, 0), false).To(ID::Target1, false);
    EXPECT_FALSE(player->DestinationSet());
    int arrived = 0;
    // With nowhere to fly to, the run reports completion during Subscribe, so a caller that waits
    // for the arrival is not left hanging.
    auto first = player->Run()->Subscribe([&] { ++arrived; });
    EXPECT_EQ(arrived, 1);
    EXPECT_EQ(EffectsOnCanvas(), 0u) << "nothing plays";

    GUIScreen* screen = screens->GetGUIScreen(GUIScreenType::Gameplay, true, true);
    // To is not called again: Run itself retries the remembered ID, which now resolves because the
    // screen is open.
    auto second = player->Run()->Subscribe([&] { ++arrived; });
    EXPECT_EQ(player->Destination(), GoalPosition(screen));
    EXPECT_EQ(EffectsOnCanvas(), 1u);
    EXPECT_EQ(arrived, 1) << "a playing burst reports its arrival later";
}

TEST_F(AttractionTest, ARunFliesFromTheOriginToTheModuleAndDestroysTheEffectOnArrival) {
    GUIScreen* screen = screens->GetGUIScreen(GUIScreenType::Gameplay, true, true);
    const Engine::Sprite sprite = {Engine::IconAtlasTexture, {0.5f, 0.5f, 0.6f, 0.6f}, {32, 32}};
    int destroyed = 0, arrived = 0;
    auto player = api->DeclareAttraction(EffectTemplate());
    player->WithSprite(sprite).WithSettings([](UIParticleImage& p) { p.burstCount = 5; }).OnDestroy([&] {
        ++destroyed;
    });
    player->From(glm::vec3(270, 200, 0), false).To(ID::Target1, false);

    auto observable = player->Run();
    ASSERT_EQ(EffectsOnCanvas(), 1u);
    auto* effect = container.Resolve<GUIAttractionCanvas>()
                       ->transform()
                       ->GetChild(0)
                       ->gameObject()
                       ->GetComponent<GUIAttraction>();
    EXPECT_EQ(effect->transform()->position(), glm::vec3(270, 200, 0));
    EXPECT_EQ(effect->target->position(), GoalPosition(screen));
    EXPECT_EQ(effect->particleImage->sprite, sprite);
    EXPECT_EQ(effect->particleImage->particleCount(), 5);
    EXPECT_FALSE(effect->GetComponent<InjectionProbe>()->injected) << "a plain copy unless WithInject";

    std::vector<glm::vec3> landed;
    Engine::Ref<GUIAttraction> alive(effect);
    {
        // Dropping the handle does not end the registration: the effect owns it.
        auto handle = observable->Subscribe([&] {
            ++arrived;
            for (const auto& p : alive->particleImage->Particles())
                landed.push_back(alive->transform()->TransformPoint(glm::vec3(p.position, 0)));
        });
    }
    ASSERT_TRUE(world.RunUntil([&] { return arrived > 0; }, 3.0f));
    EXPECT_EQ(arrived, 1);
    EXPECT_EQ(destroyed, 1);
    for (const glm::vec3& p : landed) {
        EXPECT_NEAR(p.x, GoalPosition(screen).x, 0.01f);
        EXPECT_NEAR(p.y, GoalPosition(screen).y, 0.01f);
    }
    world.Step();
    EXPECT_FALSE(alive) << "the effect is destroyed on its destroy event";
}

TEST_F(AttractionTest, ChosenEventsAndInjectionApplyToTheRun) {
    auto player = api->DeclareAttraction(EffectTemplate(4));
    // The selector names the event that counts as an arrival. It has to return a reference to the
    // instance's own event, since listeners added to a copy would never be called.
    player->WithInject(true).WithEvent(
        [](UIParticleImage& p) -> Engine::UI::UiEvent<>& { return p.onAnyParticleFinished; });
    // Both end points are screen points, so no screen has to be open.
    player->From(glm::vec3(10, 10, 0), false).To(glm::vec3(400, 800, 0), false);
    int arrivals = 0;
    auto observable = player->Run();
    auto* effect = container.Resolve<GUIAttractionCanvas>()
                       ->transform()
                       ->GetChild(0)
                       ->gameObject()
                       ->GetComponent<GUIAttraction>();
    EXPECT_TRUE(effect->GetComponent<InjectionProbe>()->injected);
    auto handle = observable->Subscribe([&] { ++arrivals; });
    world.RunFor(2.0f);
    EXPECT_EQ(arrivals, 4) << "one report per particle";
}

// One case per collaborator. A flag that is false leaves that argument out, as an empty template
// or a null pointer, and the message is the exact text the constructor must throw.
struct MissingPart {
    const char* name;
    bool prefab, canvas, factory;
    const char* message;
};

class PlayerAssertions : public GuiFixture, public ::testing::WithParamInterface<MissingPart> {};

TEST_P(PlayerAssertions, NameTheMissingCollaborator) {
    const MissingPart& c = GetParam();
    try {
        // A single part is missing in each case, so the message shows which check fired.
        GUIAttractionPlayer player(c.prefab ? EffectTemplate() : Engine::Template<GUIAttraction>{}, nullptr,
                                   screens, c.canvas ? container.Resolve<GUIAttractionCanvas>() : nullptr,
                                   c.factory ? container.Resolve<GUIAttraction::Factory>() : nullptr);
        // Reached only if the constructor accepts the missing part.
        FAIL() << "expected " << c.message;
    } catch (const std::logic_error& failure) {
        EXPECT_STREQ(failure.what(), c.message);
    }
}

// The name becomes the suffix of the test's name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(
    Attraction, PlayerAssertions,
    ::testing::Values(MissingPart{"Prefab", false, true, true, "GUIAttractor prefab is null!"},
                      MissingPart{"Canvas", true, false, true, "GUIAttractor parent is null!"},
                      MissingPart{"Factory", true, true, false, "GUIAttractor runner is null!"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GuiFixture, ParticleBurstArrivesAtItsTargetAndTheLastArrivalEndsIt) {
    auto* canvasObject = UiBuilder::Object("Canvas");
    canvasObject->gameObject()->AddComponent<Engine::UI::Canvas>();
    RectTransform* emitter = UiBuilder::Object("Burst", canvasObject);
    RectTransform* target = UiBuilder::Object("Target", canvasObject);
    // Moves the target away from the emitter, so that the particles have a distance to cover.
    target->SetAnchoredPosition({150, 300});
    auto* burst = emitter->gameObject()->AddComponent<UIParticleImage>();
    burst->playOnAwake = false;
    burst->burstCount = 6;
    burst->attractorTarget = target;
    // With 6 particles the three events must fire 1, 6 and 1 times: the first arrival, each
    // arrival, and the end of the burst.
    int first = 0, any = 0, last = 0;
    burst->onFirstParticleFinished.AddListener([&] { ++first; });
    burst->onAnyParticleFinished.AddListener([&] { ++any; });
    burst->onLastParticleFinished.AddListener([&] { ++last; });
    burst->Play();
    EXPECT_TRUE(world.IsAnimating()) << "a playing burst keeps the loop drawing";
    ASSERT_TRUE(world.RunUntil([&] { return last > 0; }, 3.0f));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(any, 6);
    EXPECT_EQ(last, 1);
    EXPECT_FALSE(burst->isPlaying());
    // The particles can still be read after the burst has ended, at the positions where they
    // stopped.
    for (const auto& p : burst->Particles()) {
        // This local hides the fixture's world inside the loop, so the world cannot be stepped by
        // that name here.
        glm::vec3 world = emitter->TransformPoint(glm::vec3(p.position, 0));
        EXPECT_NEAR(world.x, target->position().x, 0.01f);
        EXPECT_NEAR(world.y, target->position().y, 0.01f);
    }

    // No particle exists that could finish, yet the last event must still fire, or whoever waits
    // for the end would wait forever. It fires inside Play, so the count goes from 1 to 2 without
    // a step.
    burst->burstCount = 0;
    burst->Play();
    EXPECT_EQ(last, 2) << "an empty burst finishes at once";
}

// The collect animation on a full-screen holder of a canvas without scaling.
class CollectionTest : public GuiFixture {
protected:
    // The holder is stretched over the canvas and handed to the collection, which puts its flying
    // items under it. The final layout pass gives the holder its size before a test places
    // anything in it.
    CollectionTest() {
        RectTransform* canvasRt = UiBuilder::Object("Collect Canvas");
        canvasRt->gameObject()->AddComponent<Engine::UI::Canvas>()->UpdateLayout();
        holder = UiBuilder::Object("Holder", canvasRt);
        holder->Stretch();
        collection = canvasRt->gameObject()->AddComponent<Vorn_GUICollection>();
        collection->HolderPanel = holder;
        Engine::UI::Canvas::ForceUpdateCanvases();
    }
    static Vorn_GUICollection::ItemTemplate Star() {
        return {"Star", [](Engine::GameObject& root) {
                    auto* rt = root.ReplaceTransform<RectTransform>();
                    rt->SetSizeDelta({80, 80});
                    return rt;
                }};
    }
    // Covers every child of the holder, a goal object included if a test added one. The cast is
    // unchecked, so only objects with a RectTransform may be put under the holder.
    std::vector<glm::vec2> ItemPositions() const {
        std::vector<glm::vec2> positions;
        for (Engine::Transform* child : holder->children())
            positions.push_back(static_cast<RectTransform*>(child)->anchoredPosition());
        return positions;
    }

    // Both are owned by the world through their objects and set in the constructor.
    RectTransform* holder = nullptr;
    Vorn_GUICollection* collection = nullptr;
};

struct ScatterCase {
    int count;
    // The greatest distance from the start point that an item may have.
    float radius;
};

class CollectionScatter : public CollectionTest, public ::testing::WithParamInterface<ScatterCase> {};

TEST_P(CollectionScatter, ItemsStartAroundTheGivenPointAndTheFirstExactlyOnIt) {
    // The lower bound checked at the end depends on the draws, so the seed must stay fixed.
    Engine::Random::Seed(11);
    const glm::vec2 from{-100, 50};
    collection->AddPrefabOnScreenPositionWithDelay(Star(), {}, from, {200, 700}, 0.0f, GetParam().count);
    // After a single step the items still stand at their starting points, which the exact
    // comparison of the first one relies on.
    world.Step();
    const auto positions = ItemPositions();
    ASSERT_EQ(positions.size(), static_cast<size_t>(GetParam().count));
    EXPECT_EQ(positions[0], from);
    float farthest = 0;
    for (const glm::vec2& p : positions) farthest = std::max(farthest, glm::length(p - from));
    EXPECT_LE(farthest, GetParam().radius + 1e-3f);
    // Staying within 150 would also hold for items scattered within 100, so this shows that the
    // wider radius is really used.
    if (GetParam().radius > 100) {
        EXPECT_GT(farthest, 100.0f) << "more than ten items scatter wider (seeded draw)";
    }
}

// The two counts sit on either side of the threshold: 10 items still use 100, and 11 are the first
// to use 150.
INSTANTIATE_TEST_SUITE_P(Attraction, CollectionScatter,
                         ::testing::Values(ScatterCase{10, 100.0f}, ScatterCase{11, 150.0f}));

TEST_F(CollectionTest, ItemsInSeriesLeaveDelayApartTheFirstAtOnce) {
    // The goal is itself a child of the holder, so it adds one to each count below.
    RectTransform* goal = UiBuilder::Object("Goal", holder);
    // Three items 0.1 seconds apart leave at 0, 0.1 and 0.2. The checks at 0.05, 0.15 and 0.25
    // fall midway between departures, before the first item has landed, so the counts are 2, 3 and
    // 4 with the goal included.
    collection->AddPrefabInSeriesOnWorldPositionWithDelay(Star(), {}, glm::vec3(0), goal, 0.1f, 3);
    const size_t before = holder->children().size();  // the goal
    EXPECT_EQ(before, 2u) << "the first item leaves at once";
    world.RunFor(0.05f);
    EXPECT_EQ(holder->children().size(), 2u);
    world.RunFor(0.1f);
    EXPECT_EQ(holder->children().size(), 3u);
    world.RunFor(0.1f);
    EXPECT_EQ(holder->children().size(), 4u);
}

TEST_F(CollectionTest, TheCallbackRunsOnceWithTheCountWhenTheLastItemLands) {
    std::vector<int> calls;
    collection->AddPrefabOnScreenPositionWithDelay(
        Star(), [&](int n) { calls.push_back(n); }, {0, 0}, {100, 600}, 0.2f, 3);
    // The items count as in progress from the call on, although none has waited out its delay yet.
    EXPECT_EQ(collection->AnimsInProgress(), 3);
    // The whole animation takes 1.2 seconds. This stops at 0.9, before any landing, and the next
    // run reaches 1.4, after all of them, because the three items share one delay.
    world.RunFor(0.9f);
    EXPECT_TRUE(calls.empty()) << "delay, hop and flight take 0.2 + 0.2 + 0.8 seconds";
    world.RunFor(0.5f);
    EXPECT_EQ(calls, std::vector<int>{3});
    EXPECT_EQ(collection->AnimsInProgress(), 0);
    // Leaves time for the landed items to be destroyed; the callback may come before they are
    // gone.
    world.RunFor(0.1f);
    EXPECT_TRUE(holder->children().empty()) << "landed items are removed";
}

TEST_F(CollectionTest, SwitchToRectTransformPutsAnItemOverTheCentreOfAnotherRectangle) {
    RectTransform* elsewhere = UiBuilder::Object("Elsewhere", holder);
    elsewhere->Place({0.0f, 0.0f}, {300, 200}, {40, 60});
    RectTransform* source = UiBuilder::Object("Source", elsewhere);
    // With the pivot in the upper left corner, the centre of the 60 x 40 rectangle is 30 right of
    // it and 20 below. Using the pivot's position instead of the centre would miss by that much.
    source->SetPivot({0, 1});
    source->Place({1.0f, 1.0f}, {60, 40}, {-80, -50});
    // The conversion reads laid-out rectangles, so the anchors set above must be applied first.
    Engine::UI::Canvas::ForceUpdateCanvases();

    RectTransform* item = UiBuilder::Object("Item", holder);
    // The source has a different parent, so its own anchored position would mean another place
    // under the holder and has to be converted.
    item->SetAnchoredPosition(Vorn_GUICollection::SwitchToRectTransform(source, holder));
    Engine::UI::Canvas::ForceUpdateCanvases();
    auto centre = [](RectTransform* rt) {
        // Corners 0 and 2 are diagonally opposite, so their average is the centre whatever the
        // pivot.
        auto c = rt->GetWorldCorners();
        return glm::vec2(c[0] + c[2]) * 0.5f;
    };
    EXPECT_NEAR(centre(item).x, centre(source).x, 0.01f);
    EXPECT_NEAR(centre(item).y, centre(source).y, 0.01f);
}

}  // namespace
}  // namespace VornExtensions::AutoGUI::Testing
