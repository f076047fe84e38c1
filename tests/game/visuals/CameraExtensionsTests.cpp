// The camera functions: strictly inside the viewport, walking a point into view by either kind of
// step, widening an orthographic view around a point, and the error for a walk that never arrives.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/scene/Camera.h"
#include "game/visuals/CameraExtensions.h"

namespace Stackfold::Testing {
namespace {

using namespace Stackfold::CameraExtensions;

// Checks the camera helpers on bare numbers first, then on a real orthographic camera in a small
// world. The walk tests start from a point at x = 20, outside the view, and compare the returned
// point with the half width worked out from the camera's own size and aspect. The widening tests
// read the result back from orthographicSize, which the helper changes in place.
struct ViewCase {
    glm::vec3 viewport;
    bool inView;
};

TEST(CameraExtensions, OnlyPointsStrictlyInsideTheViewportAreInView) {
    // Depth plays no part: z of 10, 0 and -3 all pass. The borders themselves are out, so x or y
    // of exactly 0 or 1 fails.
    const ViewCase cases[] = {
        {{0.5f, 0.5f, 10.0f}, true}, {{0.999f, 0.001f, 0.0f}, true}, {{0.5f, 0.5f, -3.0f}, true},
        {{0.0f, 0.5f, 0.0f}, false}, {{1.0f, 0.5f, 0.0f}, false},    {{0.5f, 0.0f, 0.0f}, false},
        {{0.5f, 1.0f, 0.0f}, false}, {{-0.1f, 0.5f, 0.0f}, false},   {{0.5f, 1.5f, 0.0f}, false},
    };
    for (const ViewCase& c : cases)
        EXPECT_EQ(IsInView(c.viewport), c.inView) << c.viewport.x << ", " << c.viewport.y;
}

// An orthographic camera at (0, 0, -10) looking along +z, 5 units high either side of its centre.
class CameraWalkTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::GameObject* object = world.CreateGameObject("Camera");
        object->transform()->SetPosition({0, 0, -10});
        camera = object->AddComponent<Engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 5.0f;
    }
    float HalfWidth() const { return camera->orthographicSize * camera->aspect(); }

    Engine::World world;
    Engine::Camera* camera = nullptr;
};

TEST_F(CameraWalkTest, AFloatWalkIsNormalisedAndStopsAtTheFirstStepInsideTheView) {
    const glm::vec3 edge = GetEdgePoint(*camera, {20, 1, 0}, {-3, 0, 0}, 0.5f);
    EXPECT_LT(edge.x, HalfWidth());
    // One step earlier, at edge.x + 0.5, the point must still have been outside.
    EXPECT_GE(edge.x, HalfWidth() - 0.5f) << "no step further than needed";
    EXPECT_FLOAT_EQ(std::fmod(20.0f - edge.x, 0.5f), 0.0f) << "steps of 0.5 along the unit direction";
    EXPECT_EQ(edge.y, 1.0f);
}

TEST_F(CameraWalkTest, AWholeUnitWalkUsesItsDirectionAsGiven) {
    const glm::vec3 edge = GetEdgePoint(*camera, {20, 1, 0}, glm::ivec3(-2, 0, 0), 1);
    EXPECT_LT(edge.x, HalfWidth());
    EXPECT_GE(edge.x, HalfWidth() - 2.0f);
    EXPECT_FLOAT_EQ(std::fmod(20.0f - edge.x, 2.0f), 0.0f) << "steps of 2: the direction is not normalised";
}

TEST_F(CameraWalkTest, APointAlreadyInViewStaysWhereItIs) {
    EXPECT_EQ(GetEdgePoint(*camera, {1, 2, 0}, {1, 0, 0}, 1.0f), glm::vec3(1, 2, 0));
    // A zero direction with a zero step could never move, yet it does not throw, because a point
    // in view is returned before either is needed.
    EXPECT_EQ(GetEdgePoint(*camera, {1, 2, 0}, glm::ivec3(0), 0), glm::vec3(1, 2, 0));
}

TEST_F(CameraWalkTest, AWalkThatCanNeverArriveFailsInsteadOfHanging) {
    EXPECT_THROW(GetEdgePoint(*camera, {20, 0, 0}, {1e-6f, 0, 0}, 1.0f), std::invalid_argument)
        << "a direction shorter than 1e-5 counts as none";
    EXPECT_THROW(GetEdgePoint(*camera, {20, 0, 0}, glm::ivec3(1, 0, 0), 1), std::invalid_argument)
        << "walking away from the view";
    // The view reaches up to y = 5 and a step of 0 never widens it, so y = 12 would stay outside
    // for ever.
    EXPECT_THROW(ScaleCameraOrtho(*camera, {0, 12, 0}, 0.0f), std::invalid_argument);
}

TEST_F(CameraWalkTest, WideningStartsAtFiveAndGrowsByTheStepUntilThePointIsInside) {
    camera->orthographicSize = 2.0f;
    // The sizes tried are 5, 6, 7 and so on; 12 still leaves y = 12.5 outside, so it ends at 13.
    ScaleCameraOrtho(*camera, {0, 12.5f, 0}, 1.0f);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 13.0f);

    camera->orthographicSize = 2.0f;
    ScaleCameraOrtho(*camera, {0, 1, 0}, 1.0f);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 5.0f) << "reset to 5 even when the point was never out";
}

}  // namespace
}  // namespace Stackfold::Testing
