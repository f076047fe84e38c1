// The pointing hand's fades and loops, on the hand template in a bare scene.
#include <gtest/gtest.h>

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/scene/SpriteRenderer.h"
#include "game/tutorial/HandAnimator.h"
#include "game/tutorial/TutorialHandController.h"
#include "game/tutorial/TutorialHandPrb.h"

namespace Stackfold::Testing {
namespace {

using namespace Stackfold;

const glm::vec4 White{1, 1, 1, 1};
const glm::vec4 Clear{0, 0, 0, 0};

class TutorialHandTest : public ::testing::Test {
protected:
    void SetUp() override {
        hand = Engine::Instantiate(TutorialHandPrb::TutorialHandController_Prefab());
        world.Step();
    }

    glm::vec4 Color() const { return hand->HandSprite->color; }
    bool Shown() const { return hand->Hand->activeSelf(); }
    bool Pressed() const { return hand->Animator->GetBool(TutorialHandController::Press_b); }
    bool Released() const { return hand->Animator->GetBool(TutorialHandController::Release_b); }
    glm::vec3 Position() const { return hand->transform()->position(); }
    // Makes the hand fully visible at once.
    void ShowNow() {
        hand->ChangeVisibilty(true, true);
        hand->showTween.Complete();
    }

    Engine::World world;
    TutorialHandController* hand = nullptr;
};

TEST_F(TutorialHandTest, TheTemplateStartsHiddenAndSwitchedOff) {
    EXPECT_EQ(Color(), Clear);
    EXPECT_FALSE(Shown());
}

TEST_F(TutorialHandTest, ShowingAnOpaqueHandChangesNothingNotEvenItsActivation) {
    hand->HandSprite->color = White;
    hand->ChangeVisibilty(true, true);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(hand->showTween.IsActive());
}

TEST_F(TutorialHandTest, HidingMidFadeInSnapsToOpaqueThenFadesOutAndSwitchesOff) {
    hand->ChangeVisibilty(true, true);
    EXPECT_TRUE(Shown());
    world.RunFor(hand->ShowHideAnimTime * 0.5f);
    ASSERT_GT(Color().a, 0.0f);
    ASSERT_LT(Color().a, 1.0f);

    hand->ChangeVisibilty(false, true);
    EXPECT_EQ(Color(), White);
    world.RunFor(hand->ShowHideAnimTime + 0.05f);
    EXPECT_EQ(Color(), Clear);
    EXPECT_FALSE(Shown());
}

TEST_F(TutorialHandTest, AHideWithoutActivateLeavesTheHandSwitchedOn) {
    ShowNow();
    hand->ChangeVisibilty(false, false);
    world.RunFor(0.3f);
    EXPECT_EQ(Color(), Clear);
    EXPECT_TRUE(Shown());
}

// A new fade finishes the hide it interrupts, switching the hand off on the way.
TEST_F(TutorialHandTest, AnInterruptedHideStillSwitchesTheHandOff) {
    ShowNow();
    hand->ChangeVisibilty(false, true);
    world.Step();
    hand->ChangeVisibilty(true, false);
    EXPECT_FALSE(Shown());
}

TEST_F(TutorialHandTest, TheDragLoopPressesAtTheStartMovesToTheEndAndHidesBetweenRounds) {
    const glm::vec3 start{1, 0, -4}, end{-2, 0, 0};
    hand->PressMoveAndReleaseAnim(start, end);
    world.RunFor(hand->ShowHideAnimTime + 0.02f);
    EXPECT_EQ(Position(), start);
    EXPECT_TRUE(Pressed());

    world.RunFor(hand->PressDelay + TutorialHandController::MoveDuration * 0.5f);
    // Half the time along, about half the way, on the straight line between the two points.
    const glm::vec3 along = end - start;
    const float progress = glm::dot(Position() - start, along) / glm::dot(along, along);
    EXPECT_GT(progress, 0.4f);
    EXPECT_LT(progress, 0.6f);
    EXPECT_LT(glm::length(Position() - (start + along * progress)), 1e-3f);

    world.RunFor(TutorialHandController::MoveDuration * 0.5f + 0.05f);
    EXPECT_LT(glm::distance(Position(), end), 1e-3f);
    EXPECT_TRUE(Released());
    EXPECT_FALSE(Pressed());
    world.RunFor(hand->ReleaseDelay);
    EXPECT_FALSE(Shown()) << "hidden between two rounds";
    world.RunFor(hand->BetweenAnimsDelay);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Position(), start);
}

TEST_F(TutorialHandTest, TheDragLoopFadesInWhereTheDragBegins) {
    hand->transform()->SetPosition({0, 0, 0});  // where it was left: the middle of the board
    const glm::vec3 start{1, 0, -4}, end{-2, 0, 0};
    hand->PressMoveAndReleaseAnim(start, end);
    for (int frame = 0; frame * (1.0f / 60) < hand->ShowHideAnimTime; ++frame) {
        if (Shown() && Color().a > 0) {
            EXPECT_EQ(Position(), start) << "frame " << frame;
        }
        world.Step();
    }
}

TEST_F(TutorialHandTest, TurningRepeatOffEndsALoopAtItsNextRoundWithoutResettingItsPose) {
    hand->PressAnim({0, 0, 0});
    world.RunFor(0.1f);
    ASSERT_TRUE(Pressed());
    hand->_repeat = false;

    world.RunFor(0.6f);  // the round under way ends in the released pose ...
    EXPECT_TRUE(Released());
    world.RunFor(2.0f);  // ... and no new round presses again.
    EXPECT_FALSE(Pressed());
    EXPECT_TRUE(Released());
    EXPECT_TRUE(Shown()) << "stopping the loop alone does not hide the hand";
}

TEST_F(TutorialHandTest, APathOfOnePointPressesAndReleasesInPlace) {
    ShowNow();
    const glm::vec3 at{2, 0, 1};
    hand->PressMoveSequenceAndReleaseAnim({at});
    EXPECT_EQ(Position(), at);
    EXPECT_TRUE(Pressed());

    world.RunFor(hand->PressDelay + 0.05f);
    EXPECT_TRUE(Released());
    EXPECT_EQ(Position(), at);
}

// The path loop presses at the first point, drags through every further point a second each,
// releases at the last, hides between rounds and starts again from the first point.
TEST_F(TutorialHandTest, APathLoopVisitsEveryPointInTurnAndStartsAgain) {
    ShowNow();
    const std::vector<glm::vec3> path{{0, 0, 0}, {2, 0, 0}, {2, 0, -3}};
    // Within a frame's travel of a point (a stretch covers three units a second at most).
    auto near = [this](const glm::vec3& p) { return glm::distance(Position(), p) < 0.1f; };
    hand->PressMoveSequenceAndReleaseAnim(path);
    EXPECT_TRUE(near(path[0]));
    EXPECT_TRUE(Pressed());

    const float stretch = TutorialHandController::MoveDuration;
    world.RunFor(hand->PressDelay + stretch * 0.5f);
    EXPECT_TRUE(near({1, 0, 0})) << "half way to the second point";
    world.RunFor(stretch * 0.5f);
    EXPECT_TRUE(near(path[1]));
    EXPECT_TRUE(Pressed());
    world.RunFor(stretch * 0.5f);
    EXPECT_TRUE(near({2, 0, -1.5f})) << "straight on to the third";
    world.RunFor(stretch * 0.5f + 0.02f);
    EXPECT_EQ(Position(), path[2]);
    EXPECT_TRUE(Released());

    world.RunFor(hand->ReleaseDelay);
    EXPECT_FALSE(Shown()) << "hidden between two rounds";
    world.RunFor(hand->BetweenAnimsDelay);
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(near(path[0]));
    EXPECT_TRUE(Pressed());

    // Stopped on its way to the second point: it stays there and no round follows.
    world.RunFor(hand->PressDelay + TutorialHandController::MoveDuration * 0.5f);
    hand->StopAnimation(true);
    const glm::vec3 stoppedAt = Position();
    world.RunFor(4.0f);
    EXPECT_EQ(Position(), stoppedAt);
    EXPECT_TRUE(Pressed()) << "no release: the round under way ended where it was";
    EXPECT_FALSE(Shown());
}

TEST_F(TutorialHandTest, StopAnimationEndsEveryLoopAtOnceAndFadesTheHandOut) {
    hand->PressAnim({0, 0, 0});
    hand->PressMoveAndReleaseAnim({1, 0, 0}, {-1, 0, 0});
    world.RunFor(0.6f);

    hand->StopAnimation(true);
    const glm::vec3 stoppedAt = Position();
    const bool pose = Pressed();
    world.RunFor(3.0f);

    EXPECT_FALSE(hand->_repeat);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Color(), Clear);
    EXPECT_EQ(Pressed(), pose);
    EXPECT_EQ(Position(), stoppedAt) << "the drag under way stops too";
}

}  // namespace
}  // namespace Stackfold::Testing
