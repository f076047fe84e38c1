// Remapping, approximate comparisons, half-to-even tile rounding and the angle functions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <limits>
#include <vector>

#include "engine/core/Time.h"
#include "utility/MathHelper.h"
#include "utility/Vector3Extensions.h"

using namespace Utility;

namespace {

// Checks the math helpers against values worked out by hand, from remapping and rounding to
// angles, circles and nearest-point searches. Rotations are compared through ZDegrees and
// AngleDistance, so that neither quaternion sign nor the 0 / 360 seam can fail a correct result;
// vectors are compared component by component with a small tolerance. One test changes the global
// Engine::Time::deltaTime and has to put it back.
void ExpectVec3Near(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The angle about z, in degrees, of a rotation about z.
float ZDegrees(const glm::quat& rotation) {
    // Turning the x axis and reading its direction avoids comparing quaternions, where q and -q
    // are the same rotation.
    const glm::vec3 x = rotation * glm::vec3(1, 0, 0);
    return MathHelper::NormalizeAngle(std::atan2(x.y, x.x) * MathHelper::Rad2Deg);
}

// The distance between two angles in degrees, across the 0 / 360 seam.
float AngleDistance(float a, float b) {
    const float d = std::fabs(MathHelper::NormalizeAngle(a) - MathHelper::NormalizeAngle(b));
    // 350 and 10 differ by 340 directly but by 20 across the seam, so the smaller of d and 360 - d
    // counts.
    return std::min(d, 360.0f - d);
}

TEST(MathHelper, RemapIsLinearAndUnclamped) {
    EXPECT_FLOAT_EQ(MathHelper::Remap(15, 10, 20, 0, 1), 0.5f);
    // 25 lies one and a half spans from 10, and the result follows it past 1 instead of stopping
    // there.
    EXPECT_FLOAT_EQ(MathHelper::Remap(25, 10, 20, 0, 1), 1.5f);
    EXPECT_FLOAT_EQ(MathHelper::Remap(0.5f, 0, 1, 0.45f, 1), 0.725f);
}

TEST(MathHelper, ApproximateComparisonsUseARelativeTolerance) {
    // A gap of 0.0005 is tiny beside 1000 and passes, while the much smaller gap of 0.00001 beside
    // 1 does not.
    EXPECT_TRUE(MathHelper::Approximately(1000.0f, 1000.0005f));
    EXPECT_FALSE(MathHelper::Approximately(1.0f, 1.00001f));
    EXPECT_TRUE(MathHelper::Approximately(0.0f, 1e-45f));  // within 8 of the smallest floats
    EXPECT_FALSE(MathHelper::Approximately(0.0f, 1e-40f));
    EXPECT_TRUE(MathHelper::LessOrApproximately(1.0f, 1.0000001f));
    EXPECT_TRUE(MathHelper::LessOrApproximately(1.0000001f, 1.0f));
    EXPECT_FALSE(MathHelper::LessOrApproximately(1.1f, 1.0f));
    EXPECT_TRUE(MathHelper::MoreOrApproximately(1.1f, 1.0f));
    EXPECT_FALSE(MathHelper::MoreOrApproximately(0.9f, 1.0f));
}

struct RoundCase {
    glm::vec3 value;
    glm::ivec3 rounded;
};

TEST(Vector3Extensions, RoundingSendsHalvesToTheEvenNeighbour) {
    // 0.5 and 2.5 go down to 0 and 2, while 1.5 and 3.5 go up to 2 and 4. 2.4999 and 2.5001 are
    // not ties and go to the nearer integer.
    for (const auto& [value, rounded] :
         {RoundCase{{0.5f, 1.5f, -0.5f}, {0, 2, 0}}, RoundCase{{2.5f, 3.5f, -2.5f}, {2, 4, -2}},
          RoundCase{{-1.5f, 2.4999f, 2.5001f}, {-2, 2, 3}}, RoundCase{{-3.5f, 7.0f, -0.49f}, {-4, 7, 0}}})
        EXPECT_EQ(Vector3Extensions::RoundVector3ToInt(value), rounded)
            << value.x << ", " << value.y << ", " << value.z;
    // Casting NaN or an out-of-range float to int is undefined behaviour, so both need a fixed
    // result: 0 and the largest int.
    EXPECT_EQ(MathHelper::RoundToInt(std::nanf("")), 0);
    EXPECT_EQ(MathHelper::RoundToInt(1e20f), std::numeric_limits<int>::max());
}

TEST(Vector3Extensions, MinOffsetHoldsThePreviousTileUntilTheValueIsWellPastIt) {
    const glm::ivec3 previous(2, 0, 2);
    struct Case {
        glm::vec3 value;
        glm::ivec3 rounded;
    };
    // A coordinate more than half a tile from the previous one moves 0.2 back towards it before
    // rounding, so x and z change tile only from about 0.7 away.
    for (const auto& [value, rounded] :
         {Case{{2.6f, 0.5f, 2.0f}, {2, 0, 2}},     // 0.6 past the tile, pulled back to 2.4; y has no offset
          Case{{2.8f, 1.5f, 1.4f}, {3, 2, 2}},     // x: 2.6 rounds up; z: -0.6, pushed to 1.6
          Case{{2.4f, 0.0f, 3.0f}, {2, 0, 3}},     // x within half a tile keeps its value; z: 2.8 -> 3
          Case{{3.7f, 0.0f, 0.7f}, {4, 0, 1}}}) {  // far away: 3.5 -> 4 (even), 0.9 -> 1
        EXPECT_EQ(Vector3Extensions::RoundVector3ToIntWithMinOffset(value, previous, 0.2f), rounded)
            << value.x << ", " << value.z;
    }
}

TEST(MathHelper, NormalizeAngleGivesZeroUpToButExcluding360) {
    struct Case {
        float angle, normalized;
    };
    // -450 plus two turns is 270. Adding 360 to -1e-7 rounds to exactly 360 in float, which must
    // still come out as 0.
    for (const auto& [angle, normalized] :
         {Case{-90, 270}, Case{720, 0}, Case{360, 0}, Case{359.5f, 359.5f}, Case{-450, 270}, Case{-1e-7f, 0}})
        EXPECT_FLOAT_EQ(MathHelper::NormalizeAngle(angle), normalized) << angle;
}

TEST(MathHelper, ClampAngleUsesTheTurnNearestToTheAngle) {
    struct Case {
        float angle, min, max, clamped;
    };
    // The range is shifted by whole turns to lie nearest the angle: 200 is held against 330 ...
    // 390 and becomes 330, and 400 already lies within 360 ... 450.
    for (const auto& [angle, min, max, clamped] :
         {Case{350, -30, 30, 350}, Case{40, -30, 30, 30}, Case{200, -30, 30, 330}, Case{-100, 0, 90, 0},
          Case{45, 0, 90, 45}, Case{400, 0, 90, 400}})
        EXPECT_FLOAT_EQ(MathHelper::ClampAngle(angle, min, max), clamped)
            << angle << " in " << min << " ... " << max;
}

TEST(MathHelper, AngleBetweenIsSignedByTheVerticalDirection) {
    EXPECT_NEAR(MathHelper::AngleBetween({0, 0}, {1, 1}), 45.0f, 1e-4f);
    EXPECT_NEAR(MathHelper::AngleBetween({1, 1}, {2, 0}), -45.0f, 1e-4f);
    EXPECT_NEAR(MathHelper::AngleBetween({0, 0}, {-1, 0}), 180.0f, 1e-4f);
    EXPECT_EQ(MathHelper::AngleBetween({3, 3}, {3, 3}), 0.0f);
}

TEST(MathHelper, RoundRotation2DRoundsTiesUp) {
    struct Case {
        float degrees, precision, rounded;
    };
    // 45 / 90 is 0.5 and goes up to 90, where half-to-even would give 0. 350 rounds to a full
    // turn, which equals 0.
    for (const auto& [degrees, precision, rounded] :
         {Case{44, 90, 0}, Case{45, 90, 90}, Case{100, 90, 90}, Case{350, 90, 0}, Case{22.5f, 15, 30}}) {
        const glm::quat rotation = glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1));
        EXPECT_NEAR(AngleDistance(ZDegrees(MathHelper::RoundRotation2D(rotation, precision)), rounded), 0.0f,
                    1e-3f)
            << degrees;
    }
}

TEST(MathHelper, DirectionsAndRotationsInThePlane) {
    ExpectVec3Near(MathHelper::DirectionTo({1, 1, 1}, {1, 4, 5}), {0, 0.6f, 0.8f});
    // Equal points have no direction; the result is zero, not the NaN that normalizing a zero
    // vector would give.
    ExpectVec3Near(MathHelper::DirectionTo({1, 1, 1}, {1, 1, 1}), {0, 0, 0});
    ExpectVec3Near(MathHelper::PerpendicularVector2D({1, 2}, true), {2, -1, 0});
    ExpectVec3Near(MathHelper::PerpendicularVector2D({1, 2}, false), {-2, 1, 0});
    ExpectVec3Near(MathHelper::RotateDirectionByAngle({1, 0, 0}, 90), {0, 1, 0});
    // from (0, 0) to (1, 0): atan2(0, -1) is 180 degrees, minus 90 gives a rotation of 90 about z.
    EXPECT_NEAR(ZDegrees(MathHelper::LookAt2D({0, 0, 0}, {1, 0, 0})), 90.0f, 1e-3f);
    // This angle is in radians, unlike the 90 degrees given to RotateDirectionByAngle above. The
    // result has length 1 and z = 0.
    ExpectVec3Near(MathHelper::RotateByAngle({0, 5, 3}, glm::half_pi<float>()), {-1, 0, 0});
}

TEST(MathHelper, CircleFunctionsWorkInRadians) {
    const float quarter = glm::half_pi<float>();
    EXPECT_NEAR(MathHelper::AngleOnCircle({1, 1}, {1, 3}), quarter, 1e-6f);
    EXPECT_NEAR(MathHelper::AngleOnCircle3D({1, 7, 1}, {1, 0, 3}), quarter, 1e-6f);
    ExpectVec3Near(MathHelper::PointOnCircle({1, 2}, quarter), {1, 3, 0});
    ExpectVec3Near(MathHelper::PointOnCircle3D({1, 9, 2}, quarter), {1, 0, 3});
    // Starting a quarter turn round the centre and moving another quarter ends at half a turn, one
    // unit to the left of the centre.
    ExpectVec3Near(MathHelper::MoveInCircleByAngle3D({1, 9, 2}, quarter, quarter), {0, 0, 2});

    // MoveInCircle reads this global time step, so the old value is restored for later tests. Half
    // a turn per second for 0.5 seconds is a quarter turn, from (2, 0) to (0, 2).
    const float savedDelta = Engine::Time::deltaTime;
    Engine::Time::deltaTime = 0.5f;
    ExpectVec3Near(MathHelper::MoveInCircle({0, 0}, 2, 0, quarter * 2, false), {0, 2, 0});
    ExpectVec3Near(MathHelper::MoveInCircle({0, 0}, 2, 0, quarter * 2, true), {0, -2, 0});
    Engine::Time::deltaTime = savedDelta;
}

TEST(MathHelper, GetClosestPrefersTheEarlierPointOnATie) {
    const std::vector<glm::vec3> points{{5, 0, 0}, {1, 0, 0}, {-1, 0, 0}};
    EXPECT_EQ(MathHelper::GetClosest(glm::vec3(0), points), glm::vec3(1, 0, 0));
    const glm::vec3 none = MathHelper::GetClosest(glm::vec3(0), std::vector<glm::vec3>{});
    // An empty list gives negative infinity in all three components.
    EXPECT_TRUE(std::isinf(none.x) && none.x < 0 && none.y == none.x && none.z == none.x);
}

// GetClosest over transforms needs only a world position.
struct FakeTransform {
    glm::vec3 at;
    glm::vec3 position() const { return at; }
};

TEST(MathHelper, GetClosestTransformMustBeStrictlyInsideTheDistance) {
    FakeTransform far{{3, 0, 0}}, near{{0, 2, 0}}, alsoNear{{0, -2, 0}};
    const std::vector<FakeTransform*> transforms{&far, nullptr, &near, &alsoNear};
    // Both near transforms are 2 away, so the earlier one wins; the null entry is skipped.
    EXPECT_EQ(MathHelper::GetClosest(glm::vec3(0), transforms, 10.0f), &near);
    // The nearest is exactly 2 away, which is not inside a limit of 2.
    EXPECT_EQ(MathHelper::GetClosest(glm::vec3(0), transforms, 2.0f), nullptr);
    EXPECT_EQ(MathHelper::GetClosest(glm::vec3(0), std::vector<FakeTransform*>{}, 10.0f), nullptr);
}

}  // namespace
