// A stack's layers, labels and arrows, its animations, and the dock slot's show and shrink.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/render/scene/TextLabel.h"
#include "game/move/StackHolder.h"
#include "tests/game/board/BoardFixture.h"

namespace Stackfold::Testing {
namespace {

using enum MatColor;

// Cases here build piles with MakeStack, whose colour list runs from the bottom block to the top
// one, so the last colour given is the one that Peak and the Pop methods reach first. Frames pass
// only when a case steps the world, so a check right after a call sees what that call did by
// itself.
class StackTest : public BoardTest {
protected:
    // Keeps the order of the list it is given, so comparing the result checks the order of the
    // blocks as well as their colours.
    static std::vector<MatColor> ColorsOf(const std::vector<Block*>& blocks) {
        std::vector<MatColor> colors;
        for (Block* block : blocks) colors.push_back(block->GetMatColor());
        return colors;
    }
    // Index 0 is the bottom block. The position is relative to the stack, so moving the stack does
    // not change it; the index must be below Count(), as nothing checks it here.
    glm::vec3 LocalOf(const Stack* stack, int i) const {
        return stack->Blocks()[static_cast<size_t>(i)]->transform()->localPosition();
    }
    // Compares each axis on its own, so a failure names the axis that is off. The failure is
    // reported inside this helper, which is why looping callers add a SCOPED_TRACE to tell their
    // cases apart.
    static void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
        EXPECT_NEAR(actual.x, expected.x, tolerance);
        EXPECT_NEAR(actual.y, expected.y, tolerance);
        EXPECT_NEAR(actual.z, expected.z, tolerance);
    }
};

// Every way of taking blocks must cope with an empty pile: single-block calls answer null and list
// calls answer an empty list, so callers can loop over the result without asking first.
TEST_F(StackTest, AnEmptyStackHasNothingToGive) {
    Stack* stack = MakeStack({});
    EXPECT_EQ(stack->GetTopColor(), None);
    EXPECT_EQ(stack->Peak(), nullptr);
    EXPECT_EQ(stack->Pop(), nullptr);
    EXPECT_TRUE(stack->PopTopLayer().empty());
    EXPECT_TRUE(stack->PopTopBlock().empty());
    EXPECT_TRUE(stack->PopAllButOne().empty());
}

// The layer is the run of equal colours at the top: from Blue, Green, Green it is the two greens,
// which leaves one block and turns the top colour blue. The top block is noted before the pop
// because Peak answers with another block afterwards.
TEST_F(StackTest, PopTopLayerTakesTheTopColourTopFirstAndDetachesIt) {
    Stack* stack = MakeStack({Blue, Green, Green});
    Block* top = stack->Peak();

    const std::vector<Block*> layer = stack->PopTopLayer();
    EXPECT_EQ(ColorsOf(layer), (std::vector<MatColor>{Green, Green}));
    EXPECT_EQ(layer.front(), top);
    // Without a parent the taken blocks no longer follow the stack when it moves or go with it
    // when it is destroyed.
    for (Block* block : layer) EXPECT_EQ(block->transform()->parent(), nullptr);
    EXPECT_EQ(stack->Count(), 1);
    EXPECT_EQ(stack->GetTopColor(), Blue);
    EXPECT_EQ(stack->BlockText->text, "1");
}

// Red, Blue, Yellow gives up Yellow and then Blue. A second call gets nothing because the last
// block is held back; only PopTopBlock (or another plain pop) can empty the pile.
TEST_F(StackTest, PopAllButOneLeavesTheBottomBlock) {
    Stack* stack = MakeStack({Red, Blue, Yellow});
    Block* bottom = stack->Blocks().front();
    EXPECT_EQ(ColorsOf(stack->PopAllButOne()), (std::vector<MatColor>{Yellow, Blue}));
    EXPECT_EQ(stack->Blocks(), (std::vector<Block*>{bottom}));
    EXPECT_TRUE(stack->PopAllButOne().empty());
    EXPECT_EQ(ColorsOf(stack->PopTopBlock()), (std::vector<MatColor>{Red}));
}

TEST_F(StackTest, NewBlocksAreChildrenOfTheStackInListOrder) {
    Stack* stack = MakeStack({Purple, Yellow});
    ASSERT_EQ(stack->Count(), 2);
    EXPECT_EQ(stack->Blocks()[0]->GetMatColor(), Purple);
    for (Block* block : stack->Blocks()) {
        EXPECT_EQ(block->transform()->parent(), stack->transform());
        // Compares the material object itself, so the block must use the shared template and not a
        // copy of it.
        EXPECT_EQ(block->meshRenderer->sharedMaterial,
                  templates.GetMaterial("Block_" + ToString(block->color)));
    }
}

// Runs over 40 fixed seeds, since a single draw could miss Static by luck; fixed seeds also make a
// failure repeatable.
TEST_F(StackTest, ARandomDirectionIsNeverStatic) {
    for (std::uint32_t seed = 0; seed < 40; ++seed) {
        Engine::Random::Seed(seed);
        Stack* stack = stackFactory.Create(glm::vec3(0), glm::quat(1, 0, 0, 0), owner->transform());
        stack->Initialize(3, Red, true);
        EXPECT_NE(stack->UnfoldDirection, UnfoldDirection::Static);
        EXPECT_EQ(stack->Count(), 3);
        EXPECT_TRUE(stack->IsInDock);
    }
}

// Three ways for blocks to enter a stack, which differ in what happens to parent and position:
// Initialize with a list reparents and keeps the world position, AddBlocks reparents and moves to
// the local origin, and AddBlock only puts the block on the list.
TEST_F(StackTest, AdoptedBlocksStayWhereTheyAreAndAddedBlocksGoToTheOrigin) {
    Stack* source = MakeStack({Blue, Green, Red});
    source->transform()->SetPosition({4, 0, 0});
    // The list comes top first: Red, then Green. The adopter keeps that order, so Red, once the
    // top, becomes its bottom block.
    std::vector<Block*> moved = source->PopAllButOne();
    const glm::vec3 where = moved[0]->GetPosition();

    Stack* adopter = MakeStack({});
    // Set before Initialize on purpose: taking over blocks must leave a direction that was already
    // chosen alone.
    adopter->UnfoldDirection = UnfoldDirection::Down;
    adopter->Initialize(false, moved);
    EXPECT_EQ(adopter->Blocks(), moved);
    EXPECT_EQ(moved[0]->transform()->parent(), adopter->transform());
    ExpectNear(moved[0]->GetPosition(), where);
    EXPECT_EQ(adopter->UnfoldDirection, UnfoldDirection::Down);

    Stack* pile = MakeStack({Yellow});
    pile->transform()->SetPosition({-2, 0, 1});
    pile->AddBlocks(adopter->PopAllButOne());
    EXPECT_EQ(pile->Count(), 2);
    EXPECT_EQ(pile->Peak()->transform()->parent(), pile->transform());
    EXPECT_EQ(pile->Peak()->transform()->localPosition(), glm::vec3(0));

    // Blue is the last block left in the source, and popping it has already cleared its parent.
    // The pile counts it at once, 1 + 1 + 1 = 3, although it has not been moved there.
    Block* loose = source->Pop();
    pile->AddBlock(loose);
    EXPECT_EQ(pile->Peak(), loose);
    EXPECT_EQ(loose->transform()->parent(), nullptr) << "a block on its way keeps its parent";
    EXPECT_EQ(pile->BlockText->text, "3");
}

// Input and expected result for one pile. Only the board arrow needs an expected value of its own,
// as the dock arrow simply follows inDock.
struct ArrowCase {
    bool inDock;
    int count;
    UnfoldDirection direction;
    bool boardArrow;
};

TEST_F(StackTest, TheArrowThatAppliesShowsOnTopOfThePile) {
    // The board arrow needs three things: a stack outside the dock, more than one block and a
    // direction other than Static. Each of the first three cases breaks exactly one of them; the
    // last two meet them all.
    const std::vector<ArrowCase> cases{
        {true, 3, UnfoldDirection::Up, false},      {false, 1, UnfoldDirection::Right, false},
        {false, 2, UnfoldDirection::Static, false}, {false, 2, UnfoldDirection::Left, true},
        {false, 5, UnfoldDirection::Down, true},
    };
    for (const ArrowCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " " + ToString(c.direction) +
                     (c.inDock ? " in the dock" : ""));
        Stack* stack =
            MakeStack(std::vector<MatColor>(static_cast<size_t>(c.count), Green), c.direction, c.inDock);
        EXPECT_EQ(stack->ArrowTR->gameObject()->activeSelf(), c.boardArrow);
        EXPECT_EQ(stack->ArrowInDockGO->activeSelf(), c.inDock);
        EXPECT_EQ(stack->BlockText->text, std::to_string(c.count));
        EXPECT_EQ(stack->ArrowInDockNumberText->text, std::to_string(c.count));
        // The height follows the block count even while the arrow is hidden. With a final spacing
        // of 0.25, five blocks would put it at 0.25 x 5 - 0.05 = 1.2.
        const float top = gameplay.GrowThresholds.y * static_cast<float>(c.count) - 0.05f;
        ExpectNear(stack->ArrowTR->localPosition(), {0, top, 0});
        ExpectNear(stack->ArrowRotatorTR->localPosition(), {0, top, 0});
    }
}

// On the board Up is +z and Right is +x. An arrow points along its own +z, so rotating that axis
// gives the way it points in the world, whatever angles were used to get there.
TEST_F(StackTest, ArrowsPointTheWayTheStackUnfoldsAndTheCountLiesFaceUp) {
    const std::vector<std::pair<UnfoldDirection, glm::vec3>> cases{{UnfoldDirection::Up, {0, 0, 1}},
                                                                   {UnfoldDirection::Down, {0, 0, -1}},
                                                                   {UnfoldDirection::Left, {-1, 0, 0}},
                                                                   {UnfoldDirection::Right, {1, 0, 0}}};
    for (const auto& [direction, pointing] : cases) {
        SCOPED_TRACE(ToString(direction));
        Stack* stack = MakeStack({Blue, Red}, direction);
        ExpectNear(stack->ArrowTR->rotation() * glm::vec3(0, 0, 1), pointing);
        ExpectNear(stack->ArrowRotatorTR->rotation() * glm::vec3(0, 0, 1), pointing);
        // Text faces -z in its own space; lying face up it faces the sky.
        ExpectNear(stack->BlockCountTextTR->rotation() * glm::vec3(0, 0, -1), {0, 1, 0});
        EXPECT_EQ(stack->BlockText->color, BoardPalette::LookOf(Red).arrow) << "tinted by the top colour";
        EXPECT_EQ(stack->ArrowInDockMR->sharedMaterial, templates.GetMaterial("Arrow_Red"));
    }
}

TEST_F(StackTest, TakingADirectionShowsTheBoardArrowAndStaticHidesIt) {
    Stack* stack = MakeStack({Blue, Blue, Blue});
    EXPECT_FALSE(stack->ArrowTR->gameObject()->activeSelf());
    // A delay of 0 takes effect within the call: no frame runs before the check.
    stack->SetUnfloldDirection(UnfoldDirection::Down, 0);
    EXPECT_TRUE(stack->ArrowTR->gameObject()->activeSelf());
    stack->SetUnfloldDirection(UnfoldDirection::Static, 0);
    EXPECT_FALSE(stack->ArrowTR->gameObject()->activeSelf());
}

// Only the top block's mark moves, and only while the board arrow applies. Popping down to one
// block must bring the new top's mark back to the centre, and adding the block again must shift
// the top mark once more.
TEST_F(StackTest, TheTopBlocksMarkMakesRoomForTheArrow) {
    Stack* stack = MakeStack({Blue, Red}, UnfoldDirection::Static);
    auto markOf = [](Block* block) { return block->markRenderer->transform()->localPosition(); };
    const glm::vec3 centre = markOf(stack->Blocks()[0]);
    EXPECT_EQ(markOf(stack->Peak()), centre);

    stack->SetUnfloldDirection(UnfoldDirection::Up, 0);
    EXPECT_NE(markOf(stack->Peak()), centre);
    EXPECT_EQ(markOf(stack->Blocks()[0]), centre);
    Block* top = stack->Pop();
    EXPECT_EQ(markOf(stack->Peak()), centre) << "a single block shows no arrow";
    stack->AddBlocks({top});
    EXPECT_NE(markOf(stack->Peak()), centre);
}

TEST_F(StackTest, ADelayedDirectionArrivesInRealTimeEvenWhenTheGameIsPaused) {
    Stack* stack = MakeStack({Blue, Blue}, UnfoldDirection::Up);
    stack->SetUnfloldDirection(UnfoldDirection::Left, 0.2f);
    EXPECT_EQ(stack->UnfoldDirection, UnfoldDirection::Up);

    Engine::Time::timeScale = 0;
    RunFor(0.1f);
    EXPECT_EQ(stack->UnfoldDirection, UnfoldDirection::Up);
    RunFor(0.15f);
    // The time scale is global, so it is restored before the last checks and not left at 0 behind
    // them.
    Engine::Time::timeScale = 1;
    EXPECT_EQ(stack->UnfoldDirection, UnfoldDirection::Left);
    ExpectNear(stack->ArrowTR->rotation() * glm::vec3(0, 0, 1), {-1, 0, 0});
}

TEST_F(StackTest, GrowRisesToTheFirstSpacingThenSettlesAtTheFinalOne) {
    // x is the spacing the blocks rise to first, y the one they settle at. With x = 0.4 the block
    // at index 2 peaks at 2 x 0.4 = 0.8.
    gameplay.GrowThresholds = {0.4f, 0.25f};
    Stack* stack = MakeStack({Blue, Blue, Blue});
    stack->Grow();
    EXPECT_TRUE(stack->IsAnimating());

    float highest = 0;
    // The peak is passed in the middle of the animation, so the height is sampled after each
    // frame; looking only at the end would miss it. The 30 frames must also outlast the whole
    // grow, since the rest positions are checked next.
    for (int frame = 0; frame < 30; ++frame) {
        world.Step();
        highest = std::max(highest, LocalOf(stack, 2).y);
    }
    EXPECT_NEAR(highest, 0.8f, 0.01f) << "the top block first rises to twice the first spacing";
    for (int i = 0; i < 3; ++i) ExpectNear(LocalOf(stack, i), stack->RestPosition(i));
    EXPECT_FALSE(stack->IsAnimating());
}

TEST_F(StackTest, SqueezeGathersTheBlocksAtTheStacksOrigin) {
    Stack* stack = MakeStack({Blue, Green, Red});
    stack->Grow();
    RunFor(gameplay.FullGrowDuration() + 0.05f);
    // Moved after growing, so the blocks have to gather at the stack's present position and not
    // where it stood when they grew.
    stack->transform()->SetPosition({1, 0, 2});

    stack->Squeeze();
    EXPECT_EQ(stack->Blocks()[0]->transform()->localScale(), glm::vec3(1.0f));
    // Higher blocks get slightly smaller as soon as the squeeze starts. Blocks of one size
    // gathered at one point would have faces that coincide.
    EXPECT_EQ(stack->Blocks()[2]->transform()->localScale(), glm::vec3(0.99f));
    RunFor(gameplay.SqueezeDuration + 2.0f / 60);
    for (Block* block : stack->Blocks()) ExpectNear(block->GetPosition(), {1, 0, 2});
}

struct ShakeCase {
    UnfoldDirection direction;
    glm::vec3 towards;  // the sway's direction on the board
};
// GoogleTest finds this by argument lookup and uses it to print the parameter; without it a
// failure would show the struct as raw bytes.
void PrintTo(const ShakeCase& c, std::ostream* os) {
    *os << ToString(c.direction);
}

class StackShakeTest : public StackTest, public ::testing::WithParamInterface<ShakeCase> {};

TEST_P(StackShakeTest, HigherBlocksSwayFurtherTowardsTheDirectionAndComeBackToRest) {
    const ShakeCase& c = GetParam();
    // Fixed here because the waits below are worked out from these two durations.
    gameplay.ShakeFirstDuration = 0.1f;
    gameplay.ShakeSecondDuration = 0.2f;
    Stack* stack = MakeStack({Blue, Blue, Blue, Blue}, c.direction);
    const glm::vec3 arrowRest = stack->ArrowTR->localPosition();

    stack->Shake(c.direction);
    // Just after the sway every block but the bottom one still waits (i x 0.03 s) before coming back.
    RunFor(0.11f);
    // At the end of the sway block i is 0.35 x i / n towards the direction.
    for (int i : {0, 1, 3}) {
        const glm::vec3 away = LocalOf(stack, i) - stack->RestPosition(i);
        ExpectNear(away, c.towards * (0.35f * static_cast<float>(i) / 4.0f), 1e-3f);
    }
    // Projecting onto the direction lets one check serve all four cases. The bound of 0.2 lies a
    // little below the top block's sway of 0.2625.
    EXPECT_GT(glm::dot(stack->ArrowTR->localPosition() - arrowRest, c.towards), 0.2f);

    // The top block is last to arrive, 0.1 + 0.09 + 0.2 = 0.39 s after the shake began. This wait
    // comes on top of the 0.11 s already run, so it ends well after that.
    RunFor(0.1f + 3 * 0.03f + 0.2f + 0.05f);
    for (int i = 0; i < 4; ++i) ExpectNear(LocalOf(stack, i), stack->RestPosition(i));
    ExpectNear(stack->ArrowTR->localPosition(), arrowRest);
    EXPECT_FALSE(stack->IsAnimating());
}

// The direction's name becomes part of the test name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Directions, StackShakeTest,
                         ::testing::Values(ShakeCase{UnfoldDirection::Right, {1, 0, 0}},
                                           ShakeCase{UnfoldDirection::Left, {-1, 0, 0}},
                                           ShakeCase{UnfoldDirection::Up, {0, 0, 1}},
                                           ShakeCase{UnfoldDirection::Down, {0, 0, -1}}),
                         [](const auto& info) { return std::string(ToString(info.param.direction)); });

// The top block is pushed aside first, so there is something to put back. Checking after every
// frame demands that it is at rest from the first one on: a gradual return or any sway would fail.
TEST_F(StackTest, ShakeWithoutADirectionOnlyPutsTheBlocksBackToRest) {
    Stack* stack = MakeStack({Red, Red, Red});
    stack->Blocks()[2]->transform()->SetLocalPosition({0.3f, 0.0f, -0.2f});
    stack->Shake(UnfoldDirection::Static);
    for (int frame = 0; frame < 30; ++frame) {
        world.Step();
        for (int i = 0; i < 3; ++i) ExpectNear(LocalOf(stack, i), stack->RestPosition(i));
    }
}

TEST_F(StackTest, AStackLeavesItsBoxWithASpringBackToFullSize) {
    Stack* stack = MakeStack({Green});
    stack->PutInBox();
    EXPECT_EQ(stack->transform()->localScale(), glm::vec3(0.3f));
    stack->BoxDestroyedStackAnim();
    RunFor(0.12f);
    // Only a lower bound, as a spring may pass full size on its way; the exact size is checked
    // once it has settled.
    EXPECT_GT(stack->transform()->localScale().x, 0.6f);
    RunFor(0.15f);
    ExpectNear(stack->transform()->localScale(), glm::vec3(1.0f));
}

TEST_F(StackTest, ANewStackCannotBePickedUntilItsColliderIsSwitchedOn) {
    Stack* stack = MakeStack({Blue, Blue, Blue});
    ASSERT_NE(stack->collider, nullptr);
    EXPECT_FALSE(stack->collider->enabled());
    // The call returns the stack itself, so it can be chained.
    EXPECT_EQ(stack->ToggleCollider(true), stack);
    EXPECT_TRUE(stack->collider->enabled());
    EXPECT_GE(stack->collider->size.y, gameplay.GrowThresholds.y * 3) << "the whole pile is the touch target";
}

// The slot is free from the moment of the call, while the old stack lives on until its shrink
// ends, somewhere between 0.2 and 0.3 s. Code that looks at the slot must not take an empty one to
// mean that the stack object is gone.
TEST_F(StackTest, ASlotForgetsItsStackAtOnceAndDestroysItAfterTheShrink) {
    auto* holder = world.CreateGameObject("StackHolder_0")->AddComponent<StackHolder>();
    Stack* stack = MakeStack({Yellow, Yellow}, UnfoldDirection::Up, true);
    holder->MyStack = stack;
    // A Ref turns false once its object is destroyed, so it can still be asked afterwards, when a
    // raw pointer would dangle.
    Engine::Ref<Stack> watched(stack);

    holder->DestroyStack();
    EXPECT_FALSE(holder->MyStack);
    EXPECT_TRUE(watched);
    RunFor(0.2f);
    EXPECT_TRUE(watched) << "still shrinking";
    RunFor(0.1f);
    EXPECT_FALSE(watched);
    EXPECT_FALSE(holder->DestroyStack()) << "an empty slot has nothing to shrink";
}

TEST_F(StackTest, ASlotShowsItsStackAtTheDockScale) {
    auto* holder = world.CreateGameObject("StackHolder_1")->AddComponent<StackHolder>();
    Stack* stack = MakeStack({Blue}, UnfoldDirection::Up, true);
    // Starting from zero proves that the final 0.8 comes from ShowAnim. The stack has to be in the
    // slot before that call, since the slot animates the stack it holds.
    stack->transform()->SetLocalScale(glm::vec3(0));
    holder->MyStack = stack;
    holder->ShowAnim(0.8f);
    RunFor(0.3f);
    ExpectNear(stack->transform()->localScale(), glm::vec3(0.8f));
}

// One step puts the grow tweens under way before the stack and its child blocks are destroyed.
// Nothing is expected after the final run: the case passes if the remaining frames go by without a
// crash.
TEST_F(StackTest, DestroyingAGrowingStackEndsItsBlocksTweens) {
    Stack* stack = MakeStack({Blue, Blue, Blue});
    Engine::Ref<Block> block(stack->Blocks()[2]);
    stack->Grow();
    world.Step();
    Engine::DestroyImmediate(stack->gameObject());
    EXPECT_FALSE(block);
    RunFor(0.5f);  // no tween or callback may touch the gone blocks
}

}  // namespace
}  // namespace Stackfold::Testing
