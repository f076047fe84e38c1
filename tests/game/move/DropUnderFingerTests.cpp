// The real game played through the pointer: a dragged stack is carried above the finger, and the
// node it drops on is the one the player sees under the finger. Between two nodes one above the
// other on screen, the drop goes from one to the other where the finger crosses the middle
// between their centres.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/render/scene/Camera.h"
#include "game/board/GridNode.h"
#include "game/move/DropPreview.h"
#include "tests/game/core/GameFixture.h"

namespace Stackfold::Testing {
namespace {

struct FingerCase {
    const char* name;
    // Screen pixels from the middle between the centres, upwards.
    float abovePixels;
    // The board row (0: nearer the player, lower on screen) the drop lands on.
    int row;
};

class DropUnderFinger : public GameFixture, public ::testing::WithParamInterface<FingerCase> {
protected:
    static glm::vec2 ScreenOf(const glm::vec3& p) {
        const glm::vec3 s = Engine::Camera::main()->WorldToScreenPoint(p);
        return {s.x, s.y};
    }
};

TEST_P(DropUnderFinger, TheDropSwitchesNodesWhereTheFingerCrossesTheMiddle) {
    Start(R"({"availableColors": ["Blue", "Green"], "NumberOfMoves": 10,
              "Goals": [{"ColorIndex": 0, "ColorCount": 10}], "minMaxStackCount": [2, 2],
              "LevelGrid": [["0", "0", "0"], ["0", "0", "0"]]})");
    ASSERT_TRUE(RunUntilState(GameState::Gameplay));
    world->RunFor(0.5f);
    Stack* stack = stacks->StackHolders[0]->MyStack.Get();
    ASSERT_NE(stack, nullptr);
    GridNode* near = (*grid)(1, 0);
    GridNode* far = (*grid)(1, 1);
    const glm::vec2 nearCentre = ScreenOf(near->Position), farCentre = ScreenOf(far->Position);
    ASSERT_GT(farCentre.y - nearCentre.y, 20.0f) << "the farther row shows above the nearer one";

    const glm::vec2 from = ScreenOf(stack->transform()->position());
    const glm::vec2 to = (nearCentre + farCentre) * 0.5f + glm::vec2(0.0f, GetParam().abovePixels);
    Engine::Input::InjectPointer(Engine::PointerPhase::Down, from);
    world->RunFor(3.0f / 60);
    for (int i = 1; i <= 12; ++i) {
        Engine::Input::InjectPointer(Engine::PointerPhase::Move, glm::mix(from, to, i / 12.0f));
        world->Step();
    }
    world->RunFor(0.3f);
    GridNode* expected = GetParam().row == 0 ? near : far;
    const std::vector<glm::vec3> shown = stacks->GetDropPreview()->ShownLandings();
    ASSERT_FALSE(shown.empty()) << "a free node lies under the finger";
    EXPECT_LT(glm::distance(shown.front(), expected->Position), 1e-3f) << "the outline shows on that node";

    Engine::Input::InjectPointer(Engine::PointerPhase::Up, to);
    world->Step();
    ASSERT_TRUE(stacks->IsPlacing()) << "the drop is taken";
    ASSERT_TRUE(world->RunUntil([&] { return !stacks->IsPlacing(); }, 10.0f));
    EXPECT_TRUE(expected->HasStack()) << "the stack starts unfolding on the node under the finger";
}

INSTANTIATE_TEST_SUITE_P(Sides, DropUnderFinger,
                         ::testing::Values(FingerCase{"JustBelowTheMiddle", -2.0f, 0},
                                           FingerCase{"JustAboveTheMiddle", 2.0f, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Stackfold::Testing
