// Tile counting and listing within a tile map's bounds, and placing one UI rectangle's centre over
// another's in a different space.
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>

#include "utility/RectTransformMapping.h"
#include "utility/TilemapExtensions.h"

using namespace Utility;

namespace {

struct GroundTile : TileBase {
    int id = 0;
    explicit GroundTile(int id) : id(id) {}
};
struct WaterTile : TileBase {};

TEST(TilemapExtensions, CountsAndListsOnlyTheCellsInsideTheBoundsRowByRow) {
    Tilemap map;
    map.cellBounds = {{-1, 0, 0}, {3, 2, 1}};  // x -1 ... 1, y 0 ... 1
    map.SetTile({1, 0, 0}, std::make_shared<GroundTile>(2));
    map.SetTile({-1, 1, 0}, std::make_shared<GroundTile>(3));
    map.SetTile({0, 0, 0}, std::make_shared<GroundTile>(1));
    map.SetTile({0, 1, 0}, std::make_shared<WaterTile>());
    map.SetTile({5, 0, 0}, std::make_shared<GroundTile>(9));  // outside the bounds
    map.SetTile({0, 0, 1}, std::make_shared<GroundTile>(8));  // another layer
    map.SetTile({1, 1, 0}, std::make_shared<GroundTile>(7));
    map.SetTile({1, 1, 0}, nullptr);  // emptied again

    EXPECT_EQ(TilemapExtensions::GetNumberOfTiles(map), 4);
    const auto ground = TilemapExtensions::GetTiles<GroundTile>(map);
    ASSERT_EQ(ground.size(), 3u);
    EXPECT_EQ(ground[0]->id, 1);
    EXPECT_EQ(ground[1]->id, 2);
    EXPECT_EQ(ground[2]->id, 3);
    EXPECT_EQ(TilemapExtensions::GetTiles<WaterTile>(map).size(), 1u);
}

TEST(RectTransformMapping, PlacesTheTargetCentreOverTheSourceCentre) {
    // The source: pivot at world (100, 200), its rectangle 100 x 50 from (-30, -20), so its centre
    // is 20 right and 5 up of the pivot.
    const RectTransformMapping::LocalRect from{-30, -20, 100, 50};
    // The target lives under a parent at (300, 400) scaled by 2; its rectangle is 20 x 20 from its
    // pivot at the lower left corner.
    const glm::mat4 toLocalToWorld =
        glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(300, 400, 0)), glm::vec3(2.0f));
    const RectTransformMapping::LocalRect to{0, 0, 20, 20};
    const glm::vec2 anchored(10, 10);

    // Screen point (120, 205) is local ((120 - 300) / 2, (205 - 400) / 2) = (-90, -97.5) in the target.
    const glm::vec2 result =
        RectTransformMapping::AnchoredPositionOver({100, 200, 0}, from, toLocalToWorld, to, anchored);
    EXPECT_FLOAT_EQ(result.x, 10 - 90 - 10);
    EXPECT_FLOAT_EQ(result.y, 10 - 97.5f - 10);
}

TEST(RectTransformMapping, ARectangleSeenEdgeOnGivesTheZeroLocalPoint) {
    const glm::mat4 edgeOn = glm::rotate(glm::mat4(1.0f), glm::half_pi<float>(), glm::vec3(0, 1, 0));
    glm::vec2 local(5, 5);
    EXPECT_FALSE(RectTransformMapping::ScreenPointToLocalPoint(edgeOn, {3, 4}, local));
    EXPECT_EQ(local, glm::vec2(0));
    EXPECT_TRUE(RectTransformMapping::ScreenPointToLocalPoint(glm::mat4(1.0f), {3, 4}, local));
    EXPECT_EQ(local, glm::vec2(3, 4));
}

}  // namespace
