// A block's colour and shape mark, and its flip, slide and fall.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/scene/MeshRenderer.h"
#include "game/board/BlockMarks.h"
#include "tests/game/board/BoardFixture.h"

namespace Stackfold::Testing {
namespace {

using enum MatColor;

// Starts a flip, slide or fall on a block, steps a small world and checks where the block ends,
// what it is parented to and what is left behind. Jump, Slide and FallOff only begin the motion,
// so the tests advance the world, for a set time or until IsMoving() is false, before judging the
// result. Flips turn about a helper object named "pivot", and several tests check that none
// outlives the motion.
class BlockTest : public BoardTest {
protected:
    Block* MakeBlock(MatColor color, const glm::vec3& position = glm::vec3(0)) {
        return blockFactory.Create(position, glm::quat(1, 0, 0, 0), nullptr)->Initialize(color);
    }
    static void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-3f) {
        EXPECT_NEAR(actual.x, expected.x, tolerance);
        EXPECT_NEAR(actual.y, expected.y, tolerance);
        EXPECT_NEAR(actual.z, expected.z, tolerance);
    }
    // Searches by name, so a pivot left by any block counts. A destroyed object may stay until its
    // frame ends, hence the step the tests take before asking.
    bool AnyPivotLeft() const { return world.Find("pivot") != nullptr; }
    // Runs frames until the block stops moving (or a second passes).
    void RunUntilStill(const Block* block) {
        // Running out of time fails nothing here; a block that never settles has to show up in the
        // caller's later checks.
        world.RunUntil([block] { return !block->IsMoving(); }, 1.0f);
    }
};

TEST_F(BlockTest, EachColourHasItsOwnMaterialAndShapeMark) {
    std::set<Engine::MeshId> marks;
    for (MatColor color : FiveColors()) {
        Block* block = MakeBlock(color);
        EXPECT_EQ(block->GetMatColor(), color);
        EXPECT_EQ(block->meshRenderer->sharedMaterial,
                  templates.GetMaterial(BoardPalette::BlockMaterialName(color)));
        ASSERT_NE(block->markRenderer->mesh, Engine::InvalidMesh);
        EXPECT_TRUE(block->markRenderer->gameObject()->activeSelf());
        marks.insert(block->markRenderer->mesh);
    }
    EXPECT_EQ(marks.size(), 5u) << "no two colours share a shape";

    Block* block = MakeBlock(Blue);
    block->SetMatColor(Red);
    EXPECT_EQ(block->markRenderer->mesh, Engine::MeshLibrary::Current().Find(BlockMarks::MeshFor(Red)));
}

TEST_F(BlockTest, AFlipTurnsTheBlockOverOntoTheTargetStack) {
    Stack* target = MakeStack({Green});
    target->transform()->SetPosition({1, 0, 0});
    Block* block = MakeBlock(Blue, {0, 0, 0});
    const Engine::MaterialPtr material = block->meshRenderer->sharedMaterial;
    const float h = gameplay.GrowThresholds.y;  // the block lands as the second of the target stack
    const glm::vec3 from(0), to(1, 0, 0), up(0, 1, 0);
    const glm::vec3 d = to - from;

    // The pivot is the midpoint of start and landing, (0.5, h/2, 0), so a half turn about it
    // carries (0, 0, 0) to (1, h, 0). With d = (1, 0, 0) the axis is (0, 0, -1), which tips the
    // block's top towards +x, the way it travels.
    block->Jump(target->transform(), up * h, (from + to + up * h) * 0.5f, {d.z, 0, -d.x},
                gameplay.FlipDuration, 0, false);
    EXPECT_TRUE(block->IsMoving());
    EXPECT_EQ(block->meshRenderer->sharedMaterial->color, Engine::Rgba(1.0f)) << "it flashes white";

    float highest = 0;
    for (int frame = 0; block->IsMoving() && frame < 60; ++frame) {
        world.Step();
        highest = std::max(highest, block->GetPosition().y);
    }
    EXPECT_GT(highest, 0.5f) << "it goes over the top, not through the board";
    EXPECT_EQ(block->transform()->parent(), target->transform());
    ExpectNear(block->GetPosition(), to + up * h);
    // A half turn alone would leave the block's own up axis pointing down, so the landing has to
    // set it upright.
    ExpectNear(block->transform()->rotation() * glm::vec3(0, 1, 0), up);
    EXPECT_EQ(block->transform()->localScale(), glm::vec3(1.0f));
    EXPECT_EQ(block->meshRenderer->sharedMaterial, material) << "the colours come back";
    world.Step();
    EXPECT_FALSE(AnyPivotLeft());
}

TEST_F(BlockTest, AFlipOntoItsOwnNodeDoesNotTurnAndSettlesOnTop) {
    Stack* start = MakeStack({Red});
    Block* block = MakeBlock(Red, {0, 0, 0});
    const glm::vec3 offset(0, gameplay.GrowThresholds.y, 0);
    // Start and target coincide, so the turn axis is zero and cannot be normalised. A NaN from
    // trying would fail the position check below, as NaN is near nothing.
    block->Jump(start->transform(), offset, offset * 0.5f, glm::vec3(0), gameplay.FlipDuration, 0, false);
    RunUntilStill(block);
    ExpectNear(block->GetPosition(), offset);
    EXPECT_EQ(block->transform()->parent(), start->transform());
}

TEST_F(BlockTest, AFlipWhoseTargetWentAwayLeavesTheBlockWhereTheTurnEnded) {
    Stack* target = MakeStack({Green});
    target->transform()->SetPosition({1, 0, 0});
    Block* block = MakeBlock(Blue, {0, 0, 0});
    block->Jump(target->transform(), glm::vec3(0, 0.25f, 0), {0.5f, 0.125f, 0}, {0, 0, -1},
                gameplay.FlipDuration, 0, false);
    world.Step();
    Engine::DestroyImmediate(target->gameObject());
    Engine::Ref<Block> alive(block);

    RunUntilStill(block);
    ASSERT_TRUE(alive);
    EXPECT_EQ(block->transform()->parent(), owner->transform()) << "back under the target's owner";
    // The target is gone, so there is no exact place to settle on; the looser tolerance accepts
    // where the turn's last frame left the block.
    ExpectNear(block->GetPosition(), {1, 0.25f, 0}, 0.05f);
    world.Step();
    EXPECT_FALSE(AnyPivotLeft());
}

TEST_F(BlockTest, ClearingTheLevelDuringAFlipLeavesNoBlockBehind) {
    for (bool pivotFirst : {false, true}) {
        SCOPED_TRACE(pivotFirst ? "pivot destroyed first" : "stacks destroyed first");
        Stack* from = MakeStack({Blue, Blue});
        Stack* to = MakeStack({Green});
        to->transform()->SetPosition({1, 0, 0});
        Block* block = from->Pop();
        // The target stack lists the block before the flip has brought it over, so clearing the
        // level meets a block that is still on its way.
        to->AddBlock(block);
        block->Jump(to->transform(), glm::vec3(0, 0.25f, 0), {0.5f, 0.125f, 0}, {0, 0, -1}, 0.15f, 0, false);
        world.Step();

        // A copy of the list, so that reversing it changes only the order of destruction and not
        // the owner's real children.
        std::vector<Engine::Transform*> children = owner->transform()->children();
        if (pivotFirst) std::reverse(children.begin(), children.end());
        for (Engine::Transform* child : children) Engine::Destroy(child->gameObject());
        // Twice the flip's 0.15 s, so anything the flip would still do at its end has had time to
        // happen.
        world.RunFor(0.3f);
        EXPECT_TRUE(world.FindObjectsOfType<Block>().empty());
        EXPECT_FALSE(AnyPivotLeft());
    }
}

TEST_F(BlockTest, ASlideMovesInAStraightLineAndJoinsTheTarget) {
    Stack* target = MakeStack({Yellow});
    target->transform()->SetPosition({0, 0, 2});
    Block* block = MakeBlock(Yellow, {0, 0, 0});
    const glm::vec3 end(0, 0.25f, 2);

    block->Slide(target->transform(), end, glm::vec3(0), 0.2f, 0, false);
    world.RunFor(0.1f);
    const glm::vec3 halfway = block->GetPosition();
    EXPECT_NEAR(halfway.x, 0.0f, 1e-4f);
    // Both sides are the fraction of the way covered: at z = 1 and y = 0.125 each is 0.5. The
    // bounds on z below leave the easing free.
    EXPECT_NEAR(halfway.z / 2.0f, halfway.y / 0.25f, 1e-3f) << "on the line from start to end";
    EXPECT_GT(halfway.z, 0.5f);
    EXPECT_LT(halfway.z, 1.5f);

    RunUntilStill(block);
    EXPECT_EQ(block->GetPosition(), end);
    EXPECT_EQ(block->transform()->parent(), target->transform());
}

TEST_F(BlockTest, APushedOffBlockFlipsOverTheEdgeTumblesDownAndIsDestroyed) {
    Block* block = MakeBlock(Purple, {2, 0, 0});
    Engine::Ref<Block> alive(block);
    block->FallOff({2.5f, 0, 0}, {0, 0, -1.5f}, gameplay.FlipDuration, 2);

    world.RunFor(0.2f);
    EXPECT_NEAR(block->GetPosition().x, 2.0f, 1e-3f) << "the third block waits 0.2 s before it goes";
    RunUntilStill(block);
    world.RunFor(1.0f / 60);
    auto* body = block->GetComponent<Engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->isKinematic);
    EXPECT_EQ(block->transform()->parent(), nullptr);
    const float landed = block->GetPosition().y;
    world.RunFor(0.5f);
    EXPECT_LT(block->GetPosition().y, landed - 2.0f) << "it falls";
    EXPECT_FALSE(AnyPivotLeft());

    // About 0.52 s have passed since the flip ended, so this stops roughly 0.18 s short of the
    // lifetime; the 0.4 s after it go about 0.22 s past.
    world.RunFor(Block::FallLifetime - 0.7f);
    EXPECT_TRUE(alive);
    world.RunFor(0.4f);
    EXPECT_FALSE(alive);
}

}  // namespace
}  // namespace Stackfold::Testing
