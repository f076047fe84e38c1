// Physics: ray casts that find the nearest enabled collider on the asked layers, boxes that turn and
// scale with their transform, the layer-name table, and rigid bodies under gravity and forces.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

using namespace Engine;

namespace {

// Places box colliders and rigid bodies in a World and checks where rays strike and how bodies
// move. The ray tests never step the world: a cast sees positions, layers and enabled states as
// they stand at the call. The body tests step it, and compare the result with the closed formula
// for the motion. Layer names live in a static table, so they are set once for the suite.
constexpr int StackLayer = 8;
constexpr int NodeLayer = 6;
// Starts at z = -10, so a unit box centred at z has its near face 10 + z - 0.5 away: 9.5, 12.5 and
// 15.5 for the three boxes.
const Ray AlongZ{{0, 0, -10}, {0, 0, 1}};

// Three unit boxes in a row down the ray: a stack, a board node and something on "Default".
struct RaycastTest : ::testing::Test {
    // Must stay above the colliders: members are initialised in order of declaration, and Box
    // creates its objects in this world.
    World world;
    BoxCollider* stack = Box("stack", 0, StackLayer);
    BoxCollider* node = Box("node", 3, NodeLayer);
    BoxCollider* wall = Box("wall", 6, 0);

    static void SetUpTestSuite() {
        LayerMask::SetLayerName(StackLayer, "Stack");
        LayerMask::SetLayerName(NodeLayer, "NodeVisual");
    }
    BoxCollider* Box(const char* name, float z, int layer) {
        GameObject* object = world.CreateGameObject(name);
        object->SetLayer(layer);
        object->transform()->SetPosition({0, 0, z});
        return object->AddComponent<BoxCollider>();
    }
    const char* HitName(float maxDistance, LayerMask mask) {
        auto hit = Physics::Raycast(AlongZ, maxDistance, mask);
        return hit ? hit->collider->gameObject()->name().c_str() : "none";
    }
};

}  // namespace

TEST_F(RaycastTest, NearestHitGivesColliderPointDistanceAndNormal) {
    auto hit = Physics::Raycast(AlongZ, 1000);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, stack);
    EXPECT_EQ(hit->transform(), stack->transform());
    EXPECT_NEAR(hit->distance, 9.5f, 1e-5f);
    EXPECT_NEAR(glm::length(hit->point - glm::vec3(0, 0, -0.5f)), 0, 1e-5f);
    // The normal points back towards the start of the ray, out of the face that was struck.
    EXPECT_NEAR(glm::length(hit->normal - glm::vec3(0, 0, -1)), 0, 1e-5f);
}

TEST_F(RaycastTest, MasksDistancesAndDisabledCollidersDecideWhatIsStruck) {
    LayerMask board = LayerMask::GetMask({"Stack", "NodeVisual"});
    EXPECT_STREQ(HitName(1000, board), "stack");
    // The stack stands in front of the node, but a collider outside the mask does not block the
    // ray.
    EXPECT_STREQ(HitName(1000, LayerMask::GetMask({"NodeVisual"})), "node");
    EXPECT_STREQ(HitName(1000, LayerMask::GetMask({"Default"})), "wall");
    EXPECT_STREQ(HitName(12, LayerMask::GetMask({"NodeVisual"})), "none") << "the node is 12.5 away";
    EXPECT_STREQ(HitName(1000, LayerMask::Nothing()), "none");

    stack->SetEnabled(false);
    EXPECT_STREQ(HitName(1000, board), "node");
    stack->SetEnabled(true);
    // The collider itself is enabled again here, so this shows that an inactive object also hides
    // it. The stack stays inactive for the last check.
    stack->gameObject()->SetActive(false);
    EXPECT_STREQ(HitName(1000, board), "node");
    // With the stack inactive and the node on the ignored layer, the default layers leave only the
    // wall.
    node->gameObject()->SetLayer(LayerMask::IgnoreRaycastLayer);
    EXPECT_STREQ(HitName(1000, LayerMask::DefaultRaycastLayers()), "wall");
}

struct PoseCase {
    const char* name;
    glm::vec3 scale;
    glm::vec3 eulerDegrees;
    glm::vec3 origin;
    float expectedDistance;  // negative: no hit
};

class OrientedBoxTest : public ::testing::TestWithParam<PoseCase> {};

TEST_P(OrientedBoxTest, BoxTurnsAndScalesWithItsTransform) {
    const PoseCase& c = GetParam();
    World world;
    Transform* parent = world.CreateGameObject("parent")->transform();
    // A scaled parent shows that the cast uses the full chain of transforms and not just the box's
    // own scale.
    parent->SetLocalScale({2, 1, 1});
    GameObject* object = world.CreateGameObject("box", parent);
    object->transform()->SetLocalScale(c.scale);
    object->transform()->SetLocalEulerAngles(c.eulerDegrees);
    // The centre is raised by half a unit, so an unscaled box spans y from 0 to 1. A ray at -0.2
    // passes below it.
    object->AddComponent<BoxCollider>(glm::vec3(1), glm::vec3(0, 0.5f, 0));
    auto hit = Physics::Raycast(Ray{c.origin, {1, 0, 0}}, 1000);
    // No hit is expected for a ray below the box, a box with no height, a ray that starts inside
    // and a box behind the ray.
    if (c.expectedDistance < 0) {
        EXPECT_FALSE(hit);
    } else {
        ASSERT_TRUE(hit);
        // The plain box is 1 * 2 = 2 wide, so its near face is at x = -1, 9 from the start at -10.
        // Scaled by 4 along the ray it is 8 wide, with its face at -4, which gives 6. A turn of 90
        // degrees brings the long z side onto x, again 6.
        EXPECT_NEAR(hit->distance, c.expectedDistance, 1e-4f);
    }
}

// The parent doubles x; the ray runs along +x, half a unit up (through the centre of the raised box).
INSTANTIATE_TEST_SUITE_P(
    Poses, OrientedBoxTest,
    ::testing::Values(PoseCase{"Plain", {1, 1, 1}, {0, 0, 0}, {-10, 0.5f, 0}, 9.0f},
                      PoseCase{"StretchedAlongTheRay", {4, 1, 1}, {0, 0, 0}, {-10, 0.5f, 0}, 6.0f},
                      PoseCase{"StretchedAcrossTheRay", {1, 1, 4}, {0, 0, 0}, {-10, 0.5f, 0}, 9.0f},
                      PoseCase{"TurnedSoItsLongSideFacesTheRay", {1, 1, 4}, {0, 90, 0}, {-10, 0.5f, 0}, 6.0f},
                      PoseCase{"RaisedCentreMissedBelow", {1, 1, 1}, {0, 0, 0}, {-10, -0.2f, 0}, -1},
                      PoseCase{"SquashedFlat", {1, 0, 1}, {0, 0, 0}, {-10, 0.0f, 0}, -1},
                      PoseCase{"RayStartsInside", {1, 1, 1}, {0, 0, 0}, {0, 0.5f, 0}, -1},
                      PoseCase{"BoxBehindTheRay", {1, 1, 1}, {0, 0, 0}, {5, 0.5f, 0}, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LayerNames, MasksComeFromTheNameTable) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::GetMask({"Default", "UI"}).value, (1u << 0) | (1u << 5));
    // An unknown name adds no bit, so a mask of unknown names strikes nothing.
    EXPECT_EQ(LayerMask::GetMask({"NoSuchLayer"}).value, 0u);
    // -1 is no layer and must not be used as a shift count.
    EXPECT_EQ(LayerMask::NameToLayer("NoSuchLayer"), -1);
    LayerMask::SetLayerName(20, "Booster");
    EXPECT_EQ(LayerMask::NameToLayer("Booster"), 20);
    EXPECT_EQ(LayerMask::LayerToName(20), "Booster");
    EXPECT_TRUE(LayerMask::GetMask({"Booster"}).Contains(20));
    // The mask has 32 bits, so 31 is the last layer.
    EXPECT_THROW(LayerMask::SetLayerName(32, "TooFar"), std::out_of_range);
}

namespace {
struct BodyTest : ::testing::Test {
    // Comes before the body, whose initialiser creates an object in it.
    World world;
    Rigidbody* body = Body({0, 10, 0});
    Rigidbody* Body(glm::vec3 position) {
        GameObject* object = world.CreateGameObject("block");
        object->transform()->SetPosition(position);
        return object->AddComponent<Rigidbody>();
    }
};
}  // namespace

TEST_F(BodyTest, FallsUnderGravity) {
    world.RunFor(1.0f);
    EXPECT_NEAR(body->velocity.y, -9.81f, 0.05f);
    // Stepping misses the exact fall by about 9.81 * dt / 2, which is 0.08 at 60 steps a second;
    // the tolerance leaves room for that.
    EXPECT_NEAR(body->transform()->position().y, 10 - 0.5f * 9.81f, 0.15f);
    EXPECT_TRUE(world.IsAnimating());
}

TEST_F(BodyTest, TumblesWithTheVelocitiesItWasGiven) {
    body->useGravity = false;
    body->velocity = {0, -10, 0};
    body->angularVelocity = glm::vec3(0, 1, 0) * std::numbers::pi_v<float>;  // half a turn per second
    world.RunFor(0.5f);
    EXPECT_NEAR(body->transform()->position().y, 5, 0.05f);
    glm::quat quarterTurn = glm::angleAxis(std::numbers::pi_v<float> / 2, glm::vec3(0, 1, 0));
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped.
    EXPECT_NEAR(std::abs(glm::dot(body->transform()->rotation(), quarterTurn)), 1, 1e-3f);
}

TEST_F(BodyTest, ForcesImpulsesAndKinematicBodies) {
    body->useGravity = false;
    body->mass = 2;
    body->AddForce({4, 0, 0}, ForceMode::Impulse);
    // 4 / 2 = 2, and no step has run yet.
    EXPECT_EQ(body->velocity, glm::vec3(2, 0, 0)) << "an impulse changes the velocity at once, by mass";
    body->AddForce({0, 0, 120}, ForceMode::Force);
    world.Step(1.0f / 60);
    // 120 / 2 / 60 = 1.
    EXPECT_NEAR(body->velocity.z, 1, 1e-4f) << "a force acts over one step";
    world.Step(1.0f / 60);
    // The force is spent after its step: without another AddForce the velocity stays at 1.
    EXPECT_NEAR(body->velocity.z, 1, 1e-4f);

    Rigidbody* held = Body({0, 3, 0});
    // Gravity is still on for this body, so neither that nor the velocity change may move it.
    held->isKinematic = true;
    held->AddForce({0, 50, 0}, ForceMode::VelocityChange);
    world.RunFor(0.5f);
    EXPECT_EQ(held->transform()->position(), glm::vec3(0, 3, 0));
}

TEST_F(BodyTest, StandsStillWhileTheGameIsPaused) {
    Time::timeScale = 0;
    world.RunFor(0.5f);
    // Compared exactly: at a time scale of zero the body must not drift at all.
    EXPECT_EQ(body->transform()->position(), glm::vec3(0, 10, 0));
}
