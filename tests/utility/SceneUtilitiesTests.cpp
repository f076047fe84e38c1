// Scene helpers on a real headless world: destroying and listing direct children, finding
// components across the active scene, delayed actions owned by a component, the rotation freeze.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/World.h"
#include "utility/DelayedExecution.h"
#include "utility/FreeRotateHandle.h"
#include "utility/SceneExtensions.h"
#include "utility/TransformExtensions.h"

using namespace Engine;
using namespace Utility;

namespace {

// Checks the scene helpers in a world that moves only when a test calls Step or RunFor, so
// deferred work stays pending until then. The fixture builds a parent with an active and an
// inactive child, a grandchild below the active one, and a separate root whose component owns the
// delayed actions. Its members initialise in declaration order, so the world must stay first and
// each object must follow its parent. Tests that check for destruction hold Ref handles, which
// turn false once the object is gone, where a raw pointer would dangle.
struct Marker : Component {};
struct Host : Component {};

struct SceneFixture : ::testing::Test {
    World world;
    GameObject* parent = world.CreateGameObject("parent");
    GameObject* first = world.CreateGameObject("first", parent->transform());
    GameObject* hidden = world.CreateGameObject("hidden", parent->transform());
    GameObject* grandchild = world.CreateGameObject("grandchild", first->transform());
    Host* host = world.CreateGameObject("host")->AddComponent<Host>();

    void SetUp() override { hidden->SetActive(false); }
};

TEST_F(SceneFixture, DestroyAllChildrenTakesEffectAtTheEndOfTheFrame) {
    Ref<GameObject> firstRef(first), hiddenRef(hidden), grandchildRef(grandchild);
    EXPECT_EQ(Vorn_DestroyAllChildren(parent->transform()), parent->transform());
    // Destruction is only requested so far: the objects live on until the step below, which also
    // takes the grandchild along with its parent.
    EXPECT_TRUE(firstRef && hiddenRef && grandchildRef);
    EXPECT_TRUE(first->IsDestroyPending());
    world.Step();
    EXPECT_FALSE(firstRef || hiddenRef || grandchildRef);
    EXPECT_EQ(parent->transform()->childCount(), 0);
}

TEST_F(SceneFixture, DestroyAllChildrenOfALeafChangesNothing) {
    Transform* leaf = grandchild->transform();
    EXPECT_EQ(Vorn_DestroyAllChildren(leaf), leaf);
    world.Step();
    // The leaf itself must survive; only children are destroyed, and it has none.
    EXPECT_EQ(first->transform()->childCount(), 1);
}

TEST_F(SceneFixture, DestroyImmediateAllChildrenRemovesActiveAndInactiveAtOnce) {
    Ref<GameObject> firstRef(first), hiddenRef(hidden), grandchildRef(grandchild);
    EXPECT_EQ(Vorn_DestroyImmediateAllChildren(parent->transform()), parent->transform());
    EXPECT_FALSE(firstRef || hiddenRef || grandchildRef);
    EXPECT_EQ(parent->transform()->childCount(), 0);
}

// A child whose destruction takes its next sibling with it.
struct TakesSiblingAlong : Component {
    GameObject* sibling = nullptr;
    // Runs while the helper is still working through the children, so the child list shrinks by
    // more than the helper itself removed.
    void OnDestroy() override { DestroyImmediate(sibling); }
};

TEST_F(SceneFixture, DestroyImmediateAllChildrenSurvivesAChildDestroyingItsSibling) {
    // The first child comes before the hidden one, so the sibling is already gone when its own
    // turn would come.
    first->AddComponent<TakesSiblingAlong>()->sibling = hidden;
    Vorn_DestroyImmediateAllChildren(parent->transform());
    EXPECT_EQ(parent->transform()->childCount(), 0);
}

TEST_F(SceneFixture, FirstLevelChildrenAreTheDirectOnesInOrder) {
    // Placed after the inactive child, so leaving that one out must not end the listing early.
    GameObject* last = world.CreateGameObject("last", parent->transform());
    EXPECT_EQ(Vorn_GetFirstLevelChildren(parent->transform(), true),
              (std::vector<Transform*>{first->transform(), hidden->transform(), last->transform()}));
    EXPECT_EQ(Vorn_GetFirstLevelChildren(parent->transform(), false),
              (std::vector<Transform*>{first->transform(), last->transform()}));
}

TEST_F(SceneFixture, FindObjectsOfTypeAllWalksRootsInSceneOrderWithTheirDescendants) {
    Marker* inGrandchild = grandchild->AddComponent<Marker>();
    Marker* inHidden = hidden->AddComponent<Marker>();
    Marker* inLaterRoot = world.CreateGameObject("later root")->AddComponent<Marker>();
    GameObject* kept = world.CreateGameObject("kept");
    kept->AddComponent<Marker>();
    // Takes the object out of the active scene, which is why its marker is in neither list below.
    DontDestroyOnLoad(kept);

    // The grandchild comes before the hidden child because the first child's whole subtree is
    // walked before the next sibling.
    EXPECT_EQ(FindObjectsOfTypeAll<Marker>(host, false), (std::vector<Marker*>{inGrandchild, inLaterRoot}));
    EXPECT_EQ(FindObjectsOfTypeAll<Marker>(host, true),
              (std::vector<Marker*>{inGrandchild, inHidden, inLaterRoot}));
    EXPECT_EQ(FindObjectOfTypeAll<Marker>(host, false), inGrandchild);
}

TEST_F(SceneFixture, FindObjectOfTypeAllWithoutAMatchGivesNone) {
    EXPECT_EQ(FindObjectOfTypeAll<Marker>(host, true), nullptr);
    EXPECT_TRUE(FindObjectsOfTypeAll<Marker>(host, true).empty());
}

TEST_F(SceneFixture, InvokeWithTimeZeroRunsOnTheNextFrameStep) {
    int calls = 0;
    DelayedExecution::Invoke(
        host, [&] { ++calls; }, 0.0f);
    // Even a time of zero never runs the action inside Invoke itself.
    EXPECT_EQ(calls, 0);
    world.Step();
    EXPECT_EQ(calls, 1);
    world.RunFor(1.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(SceneFixture, InvokeWaitsItsTimeInGameTime) {
    int calls = 0;
    DelayedExecution::Invoke(
        host, [&] { ++calls; }, 0.5f);
    // 0.4 seconds fall short of the 0.5 asked for, and 0.2 more reach 0.6, so neither check sits
    // on the boundary.
    world.RunFor(0.4f);
    EXPECT_EQ(calls, 0);
    world.RunFor(0.2f);
    EXPECT_EQ(calls, 1);
}

TEST_F(SceneFixture, InvokeIsDroppedWhenItsOwnerIsDeactivatedOrDestroyed) {
    int calls = 0;
    DelayedExecution::Invoke(
        host, [&] { ++calls; }, 0.1f);
    host->gameObject()->SetActive(false);
    // Reactivating the owner does not bring the dropped action back.
    host->gameObject()->SetActive(true);
    Host* other = world.CreateGameObject("other")->AddComponent<Host>();
    DelayedExecution::Invoke(
        other, [&] { ++calls; }, 0.1f);
    Destroy(other->gameObject());
    // Runs well past both 0.1 second waits, so an action that was merely postponed would show up.
    world.RunFor(0.5f);
    EXPECT_EQ(calls, 0);
}

TEST_F(SceneFixture, FreeRotateHandleKeepsTheWorldRotationWhileTheParentTurns) {
    const glm::quat start = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 0, 1));
    grandchild->transform()->SetRotation(start);
    auto* handle = grandchild->AddComponent<FreeRotateHandle>();
    EXPECT_EQ(handle->size, 2.0f);
    // Gives the handle one frame with the starting rotation before the parent turns.
    world.Step();
    first->transform()->SetRotation(glm::angleAxis(glm::radians(75.0f), glm::vec3(0, 1, 0)));
    world.Step();
    const glm::quat now = grandchild->transform()->rotation();
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1.
    EXPECT_NEAR(std::fabs(glm::dot(now, start)), 1.0f, 1e-5f);
}

}  // namespace
