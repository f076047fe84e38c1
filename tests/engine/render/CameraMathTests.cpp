// Camera projections: known points, round trips, rays, and agreement with the matrices the renderer
// draws with (so a tap picks exactly what is drawn under the finger).
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/CameraMath.h"

namespace Engine {
namespace {

using namespace CameraMath;

// Pins the projection functions to hand-worked viewport points, to their own inverses and to the
// view and projection matrices. Most tests start from the tilted camera built here, which looks
// down at the ground point (1, 0, -2) from 20 units away, and switch orthographic off where they
// need perspective. World points are built from the camera's own Right, Up and Forward, so the
// expected viewport values do not depend on the tilt. Tolerances widen where results are in pixels
// rather than in viewport units.
CameraParams TiltedOrthoCamera() {
    CameraParams c;
    c.rotation = glm::angleAxis(glm::radians(50.0f), glm::vec3(1, 0, 0));
    c.position = glm::vec3(1.0f, 0.0f, -2.0f) - Forward(c) * 20.0f;
    c.orthographicSize = 5.0f;
    c.pixelSize = {540.0f, 960.0f};
    c.aspect = 540.0f / 960.0f;
    return c;
}

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(CameraMath, UnrotatedCameraLooksAlongPlusZWithXRightAndYUp) {
    CameraParams c;
    c.pixelSize = {100.0f, 200.0f};
    c.aspect = 0.5f;
    // The third component is the distance along the view direction in world units, not a
    // normalised depth, so a point 10 ahead gives 10.
    ExpectNear(WorldToViewportPoint(c, {0, 0, 10}), {0.5f, 0.5f, 10.0f});
    EXPECT_GT(WorldToViewportPoint(c, {1, 0, 10}).x, 0.5f);
    EXPECT_GT(WorldToViewportPoint(c, {0, 1, 10}).y, 0.5f);
    ExpectNear(Forward(c), {0, 0, 1});
}

struct ViewportCase {
    const char* name;
    glm::vec2 offset;  // in units of the half extents along right and up
    float depth;
    glm::vec3 expected;
};

TEST(CameraMath, WorldToViewportMapsTheViewRectangleToZeroOne) {
    const CameraParams c = TiltedOrthoCamera();
    // orthographicSize is half the visible height: 5 gives 10 units from bottom to top, and a half
    // width of 5 * 0.5625 = 2.8125.
    const float halfW = c.orthographicSize * c.aspect, halfH = c.orthographicSize;
    const ViewportCase cases[] = {
        {"centre", {0, 0}, 20.0f, {0.5f, 0.5f, 20.0f}},
        {"right edge", {1, 0}, 20.0f, {1.0f, 0.5f, 20.0f}},
        {"top edge", {0, 1}, 7.0f, {0.5f, 1.0f, 7.0f}},
        {"bottom-left corner", {-1, -1}, 3.0f, {0.0f, 0.0f, 3.0f}},
        {"quarter", {0.5f, -0.5f}, 11.0f, {0.75f, 0.25f, 11.0f}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // An offset of 1 half extent moves the result by 0.5. For "quarter", x is 0.5 + 0.5 * 0.5
        // = 0.75 and y is 0.5 - 0.5 * 0.5 = 0.25.
        const glm::vec3 world = c.position + Right(c) * (k.offset.x * halfW) + Up(c) * (k.offset.y * halfH) +
                                Forward(c) * k.depth;
        ExpectNear(WorldToViewportPoint(c, world), k.expected);
        // Screen points are viewport points scaled by the pixel size, with depth left alone:
        // "quarter" lands on (405, 240, 11).
        ExpectNear(WorldToScreenPoint(c, world), k.expected * glm::vec3(540.0f, 960.0f, 1.0f), 1e-2f);
    }
}

TEST(CameraMath, ViewportAndWorldRoundTripForOrthographicAndPerspective) {
    for (bool orthographic : {true, false}) {
        CameraParams c = TiltedOrthoCamera();
        c.orthographic = orthographic;
        for (float x : {0.0f, 0.3f, 1.0f}) {
            for (float y : {0.0f, 0.6f, 1.0f}) {
                // Depths stay above zero, because a perspective projection divides by depth and
                // has no inverse at the eye.
                for (float z : {0.5f, 12.0f}) {
                    const glm::vec3 v{x, y, z};
                    ExpectNear(WorldToViewportPoint(c, ViewportToWorldPoint(c, v)), v, 1e-3f);
                    const glm::vec3 s{x * 540.0f, y * 960.0f, z};
                    // In x and y this is stricter than the viewport check: 0.02 of a pixel is
                    // about 0.00002 of the 960 pixel height.
                    ExpectNear(WorldToScreenPoint(c, ScreenToWorldPoint(c, s)), s, 2e-2f);
                }
            }
        }
    }
}

TEST(CameraMath, ScreenPointToRayStartsOnTheNearPlaneAndHitsWhatProjectsThere) {
    const CameraParams c = TiltedOrthoCamera();
    for (const glm::vec2 screen : {glm::vec2(270, 480), glm::vec2(10, 900), glm::vec2(530, 40)}) {
        const Ray ray = ScreenPointToRay(c, screen);
        ExpectNear(ray.direction, Forward(c));
        // Projecting the origin must give back the pixel, with the near distance as its depth.
        ExpectNear(WorldToScreenPoint(c, ray.origin), {screen, c.nearClip}, 1e-2f);
        // Where the ray meets the ground plane y = 0 projects back onto the same pixel.
        const float t = -ray.origin.y / ray.direction.y;
        // t solves origin.y + t * direction.y = 0. The division holds because the camera is tilted
        // 50 degrees down, so direction.y is about -0.77 and not zero.
        const glm::vec3 hit = ray.GetPoint(t);
        EXPECT_NEAR(hit.y, 0.0f, 1e-4f);
        const glm::vec3 back = WorldToScreenPoint(c, hit);
        EXPECT_NEAR(back.x, screen.x, 1e-2f);
        EXPECT_NEAR(back.y, screen.y, 1e-2f);
    }
}

TEST(CameraMath, PerspectiveRaysLeaveFromTheEye) {
    CameraParams c = TiltedOrthoCamera();
    c.orthographic = false;
    const Ray centre = ScreenPointToRay(c, {270, 480});
    ExpectNear(centre.direction, Forward(c));
    const Ray corner = ScreenPointToRay(c, {0, 0});
    // The origin lies on the line from the eye through the pixel, some way ahead of the eye. An
    // origin in the eye itself would leave a zero vector here, which cannot be normalised.
    ExpectNear(glm::normalize(corner.origin - c.position), corner.direction);
    // 0.99 is the cosine of about 8 degrees, so the corner ray must spread at least that far from
    // the centre one.
    EXPECT_LT(glm::dot(corner.direction, Forward(c)), 0.99f);
}

TEST(CameraMath, RenderMatricesAgreeWithTheProjectionFunctions) {
    for (bool orthographic : {true, false}) {
        CameraParams c = TiltedOrthoCamera();
        c.orthographic = orthographic;
        // Vectors are columns, so the view matrix applies first and must stand on the right.
        const glm::mat4 viewProjection = ProjectionMatrix(c) * ViewMatrix(c);
        for (const glm::vec3 p : {glm::vec3(0, 0, 0), glm::vec3(2, 1, -1), glm::vec3(-2.5f, 0.3f, 2)}) {
            const glm::vec4 clip = viewProjection * glm::vec4(p, 1.0f);
            const glm::vec3 ndc = glm::vec3(clip) / clip.w;
            const glm::vec3 v = WorldToViewportPoint(c, p);
            EXPECT_NEAR(ndc.x * 0.5f + 0.5f, v.x, 1e-4f);
            EXPECT_NEAR(ndc.y * 0.5f + 0.5f, v.y, 1e-4f);
            // Strictly between -1 and 1 means the point lies between the near and far planes in
            // GL's clip range.
            EXPECT_GT(ndc.z, -1.0f);
            EXPECT_LT(ndc.z, 1.0f);
        }
        // Behind the camera is clipped away.
        const glm::vec4 behind = viewProjection * glm::vec4(c.position - Forward(c), 1.0f);
        // Two ways to be clipped: an orthographic w stays 1 and z falls below -w, while a
        // perspective w turns negative behind the eye.
        EXPECT_TRUE(behind.z < -behind.w || behind.w < 0.0f);
    }
}

TEST(CameraMath, WindowAndScreenPointsFlipY) {
    EXPECT_EQ(WindowToScreenPoint({10, 0}, 960), glm::vec2(10, 960));
    EXPECT_EQ(WindowToScreenPoint({10, 960}, 960), glm::vec2(10, 0));
    // The flip is its own inverse: 960 - 123 = 837, and 960 - 837 = 123.
    EXPECT_EQ(ScreenToWindowPoint(WindowToScreenPoint({33, 123}, 960), 960), glm::vec2(33, 123));
}

TEST(CameraMath, CameraDataCarriesTheMatricesAndPixelSize) {
    const CameraParams c = TiltedOrthoCamera();
    const CameraData data = MakeCameraData(c, {0.1f, 0.2f, 0.3f, 1.0f});
    EXPECT_EQ(data.viewportSize, glm::ivec2(540, 960));
    // Compared exactly, not within a tolerance, so the renderer gets the very matrices that the
    // test above ties to the projection functions.
    EXPECT_EQ(data.view, ViewMatrix(c));
    EXPECT_EQ(data.projection, ProjectionMatrix(c));
    EXPECT_EQ(data.clearColor, Rgba(0.1f, 0.2f, 0.3f, 1.0f));
}

}  // namespace
}  // namespace Engine
