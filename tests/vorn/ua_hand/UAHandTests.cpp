// The screen-space hand cursor: following the pointer on a scaled canvas, its two keys and the
// press poses.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiBuilder.h"
#include "vorn/ua_hand/UA_Hand.h"

namespace Stackfold::Testing {
namespace {

using Engine::UI::RectTransform;
using VornExtensions::UAHand::UA_Hand;

// Each test gets a fresh world with a cursor component wired to a small canvas, then drives it
// only through injected input and stepped frames. SetUp builds the objects, fills the component's
// fields and steps once, so tests begin after the first frame. PointerAt and PressKey inject
// events and step the world themselves; timed changes need a further RunFor before they are
// checked. Results are read from the holder, its canvas group and the hand objects.
class UAHandTest : public ::testing::Test {
protected:
    void SetUp() override {
        // These are statics rather than part of the world, so each SetUp writes them again before
        // it builds the canvas.
        Engine::Screen::width = 540;
        Engine::Screen::height = 960;
        canvas = Engine::UI::UiBuilder::Canvas("Cursor", 1000);
        holder = Engine::UI::UiBuilder::Object("HandHolder", canvas->transform());
        holder->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        group = holder->gameObject()->AddComponent<Engine::UI::CanvasGroup>();
        for (const char* name : {"Glove", "Arrow"})
            hands.push_back(Engine::UI::UiBuilder::Object(name, holder));

        cursor = world.CreateGameObject("UA_Hand")->AddComponent<UA_Hand>();
        cursor->handPositionHolder = holder;
        cursor->handHolderCanvasGroup = group;
        cursor->posOffset = {20, -40};
        cursor->Scale = true;
        // Index 1 rather than 0, so a cursor that simply took the first hand would fail the tests.
        cursor->currentHandIndex = 1;
        cursor->HandsTR = {hands[0], hands[1]};
        // The fields above must be set before this first frame runs.
        world.Step();
    }

    // Steps two frames after the event, so the holder's position is read only once the move has
    // had time to take effect.
    void PointerAt(glm::vec2 screen, Engine::PointerPhase phase = Engine::PointerPhase::Move) {
        Engine::Input::InjectPointer(phase, screen);
        world.Step();
        world.Step();
    }
    // Press and release fall in separate frames, so two calls in a row count as two distinct
    // presses.
    void PressKey(Engine::Key key) {
        Engine::Input::InjectKey(key, true);
        world.Step();
        Engine::Input::InjectKey(key, false);
        world.Step();
    }
    // Where the holder's pivot is on the screen, in pixels.
    glm::vec2 HolderOnScreen() const { return glm::vec2(holder->position()); }

    // Constructed before SetUp runs, so a world already exists when UiBuilder makes the canvas.
    Engine::World world;
    Engine::UI::Canvas* canvas = nullptr;
    RectTransform* holder = nullptr;
    Engine::UI::CanvasGroup* group = nullptr;
    std::vector<RectTransform*> hands;
    UA_Hand* cursor = nullptr;
};

TEST_F(UAHandTest, StartsHiddenWithTheChosenHandAndNeverTakesTheClicks) {
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(cursor->isHandVisible);
    EXPECT_FALSE(hands[0]->gameObject()->activeSelf());
    EXPECT_TRUE(hands[1]->gameObject()->activeSelf());
    EXPECT_EQ(cursor->handRotationHolder, hands[1]);
    EXPECT_NEAR(hands[1]->localEulerAngles().z, cursor->normalZRotation, 0.01f);
    // SetUp never touches this flag. A cursor graphic that blocked raycasts would lie under the
    // pointer and take clicks meant for the controls below.
    EXPECT_FALSE(group->blocksRaycasts);
}

// The canvas is scaled from the 1080 x 1920 layout to the 540 x 960 screen: the offset is in layout
// units, and the cursor still sits on the pointer.
TEST_F(UAHandTest, FollowsThePointerOnAScaledCanvas) {
    ASSERT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    PointerAt({400, 300});
    // The offset (20, -40) becomes (10, -20) pixels at scale 0.5, so the holder is expected at
    // (410, 280).
    const glm::vec2 expected = glm::vec2(400, 300) + cursor->posOffset * 0.5f;
    EXPECT_LT(glm::distance(HolderOnScreen(), expected), 0.5f);
    // This position is measured from the screen centre (270, 480) and leaves the offset out,
    // giving (130, -180).
    EXPECT_EQ(cursor->currentHandPos, glm::vec2(400 - 270, 300 - 480));
}

TEST_F(UAHandTest, TheFollowKeyStopsAndRestartsTheFollowing) {
    PointerAt({100, 100});
    const glm::vec2 parked = HolderOnScreen();
    PressKey(cursor->stopStartMouseFollowKey);
    PointerAt({300, 700});
    // Exact equality is intended: a stopped cursor must not move at all.
    EXPECT_EQ(HolderOnScreen(), parked);

    PressKey(cursor->stopStartMouseFollowKey);
    PointerAt({300, 700});
    EXPECT_NE(HolderOnScreen(), parked);
}

TEST_F(UAHandTest, TheShowKeyFadesTheCursorInAndOut) {
    PressKey(cursor->showHideKey);
    EXPECT_TRUE(cursor->isHandVisible);
    // The extra 0.05 s carries the clock past the end of the fade, so the final alpha is checked
    // and not a value on the way.
    world.RunFor(cursor->showHideAnimTime + 0.05f);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);

    PressKey(cursor->showHideKey);
    world.RunFor(cursor->showHideAnimTime + 0.05f);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
}

TEST_F(UAHandTest, APressTiltsAndShrinksTheHandAndTheReleaseUndoesIt) {
    PointerAt({200, 200}, Engine::PointerPhase::Down);
    world.RunFor(cursor->rotationAnimTime + 0.05f);
    EXPECT_NEAR(hands[1]->localEulerAngles().z, cursor->downZRotation, 0.01f);
    // The press pose is split over two objects: the tilt is on the hand, the scale on the holder.
    EXPECT_NEAR(holder->localScale().x, cursor->downScale, 1e-4f);

    PointerAt({200, 200}, Engine::PointerPhase::Up);
    world.RunFor(cursor->rotationAnimTime + 0.05f);
    EXPECT_NEAR(hands[1]->localEulerAngles().z, cursor->normalZRotation, 0.01f);
    EXPECT_NEAR(holder->localScale().x, cursor->normalScale, 1e-4f);
}

}  // namespace
}  // namespace Stackfold::Testing
