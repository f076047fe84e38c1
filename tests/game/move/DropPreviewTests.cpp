// The drop preview: while a stack is dragged over a free node, outlines show where its blocks will
// land, from the same search the drop runs, in every unfold mode; nothing shows elsewhere.
#include <algorithm>
#include <map>

#include "game/move/DropPreview.h"
#include "tests/game/move/MoveFixture.h"

namespace Stackfold::Testing {
namespace {

using Colors = std::vector<MatColor>;
// Colours run bottom first, so the green block lies on top. Three blocks fit the open row from (1,
// 1) to (3, 1) exactly.
const Colors ThreeRed{MatColor::Red, MatColor::Red, MatColor::Green};

// A landing place as a node and a block level on it.
using Landing = std::pair<glm::ivec2, int>;

// The mode is read while the scene is built, so each test calls BuildIn itself instead of relying
// on SetUp.
class DropPreviewTest : public MoveFixture, public ::testing::WithParamInterface<UnfoldMode> {
protected:
    void BuildIn(UnfoldMode mode) {
        // MergeCount 20 keeps the dropped blocks from merging, which would take them off the board
        // before they are counted.
        Build(std::string(R"({"MergeCount": 20, "UnfoldMode": ")") + std::string(ToString(mode)) + "\"}");
        // A stack of two stands in the bottom row of the layout; the middle row is open.
        LoadLevel(LevelJson(R"([["0","0","0","0"],["0","0","0","0"],["0","0","11","0"]])"));
        preview = stacks->GetDropPreview();
        ASSERT_NE(preview, nullptr);
    }
    // Turns an outline's world position back into a node and level. Nodes are matched on x and z
    // alone, because y carries the level: with the board at height 0, an outline at twice
    // GrowThresholds.y is level 2. Rounding absorbs float error that a plain cast would cut down
    // to the level below.
    Landing AsLanding(const glm::vec3& p) const {
        for (GridNode* node : grid->Nodes())
            if (glm::length(glm::vec2(p.x, p.z) - glm::vec2(node->Position.x, node->Position.z)) < 1e-3f)
                return {{node->X, node->Y}, static_cast<int>(std::lround(p.y / gameplay.GrowThresholds.y))};
        ADD_FAILURE() << "an outline off every node";
        return {};
    }
    std::vector<Landing> Shown() const {
        std::vector<Landing> shown;
        for (const glm::vec3& p : preview->ShownLandings()) shown.push_back(AsLanding(p));
        // Sorting makes the comparison independent of search order, while a doubled outline still
        // shows up as an extra entry.
        std::sort(shown.begin(), shown.end(), Less);
        return shown;
    }
    // glm::ivec2 has no operator<, so the pair's own ordering cannot be used for sorting.
    static bool Less(const Landing& a, const Landing& b) {
        return std::tie(a.first.x, a.first.y, a.second) < std::tie(b.first.x, b.first.y, b.second);
    }
    DropPreview* preview = nullptr;
};

TEST_P(DropPreviewTest, OutlinesShowWhereTheDropPutsEveryBlock) {
    BuildIn(GetParam());
    std::map<std::pair<int, int>, int> before;
    // Levels count from what already stood on a node: (2, 0) starts with two blocks, so a block
    // added there would be level 2.
    for (GridNode* node : grid->Nodes()) before[{node->X, node->Y}] = CountAt(node->X, node->Y);
    Stack* stack = PutInDock(0, ThreeRed, UnfoldDirection::Right);

    PressAt(stack->GetPosition() + glm::vec3(0, 0.2f, 0));
    MoveTo(OverNode(1, 1));
    // Read before the release, since the drop clears the outlines. The release uses the same
    // point, so both refer to the same node; in Random mode the drop must also keep the picks that
    // were shown.
    const std::vector<Landing> shown = Shown();
    Release(OverNode(1, 1));
    FinishMove();
    EXPECT_FALSE(preview->IsShown()) << "the outlines go with the drop";

    // Every block the drop added, at its level on its node.
    std::vector<Landing> placed;
    for (GridNode* node : grid->Nodes())
        for (int level = before[{node->X, node->Y}]; level < CountAt(node->X, node->Y); ++level)
            placed.push_back({{node->X, node->Y}, level});
    std::sort(placed.begin(), placed.end(), Less);
    ASSERT_EQ(placed.size(), 3u) << "the stack fits, nothing is left over";
    EXPECT_EQ(shown, placed);
}

INSTANTIATE_TEST_SUITE_P(Modes, DropPreviewTest,
                         ::testing::Values(UnfoldMode::Random, UnfoldMode::Closest, UnfoldMode::OneDirection,
                                           UnfoldMode::OneDirectionAndFall, UnfoldMode::OneDirectionAndStack,
                                           UnfoldMode::OneDirectionAndStackAndFall),
                         [](const auto& info) { return std::string(ToString(info.param)); });

// As a TEST_F this has no parameter, so GetParam must not be called and the mode is named
// outright.
TEST_F(DropPreviewTest, NothingShowsOverATakenNodeOrOffTheBoardOrAfterAReturn) {
    BuildIn(UnfoldMode::OneDirectionAndStack);
    Stack* stack = PutInDock(0, ThreeRed, UnfoldDirection::Right);
    PressAt(stack->GetPosition() + glm::vec3(0, 0.2f, 0));
    MoveTo(OverNode(0, 1));
    EXPECT_TRUE(preview->IsShown());
    // Kept in a local so that begin and end come from the same vector.
    const std::vector<GridNode*> nodes = grid->Nodes();
    GridNode* taken =
        *std::find_if(nodes.begin(), nodes.end(), [](const GridNode* n) { return n->HasStack(); });
    MoveTo(OverNode(taken->X, taken->Y));
    EXPECT_FALSE(preview->IsShown()) << "the node holds a stack";
    MoveTo(OverNode(0, 1));
    EXPECT_TRUE(preview->IsShown());
    MoveTo(OverNode(0, 1) + glm::vec3(-4, 0, 0));
    EXPECT_FALSE(preview->IsShown()) << "off the board";
    // Brings the outlines up again, so that the release off the board has something to clear.
    MoveTo(OverNode(0, 1));
    Release(OverNode(0, 1) + glm::vec3(-4, 0, 0));
    EXPECT_FALSE(preview->IsShown()) << "the stack went back";
    EXPECT_EQ(levels.movesDone, 0);
}

}  // namespace
}  // namespace Stackfold::Testing
