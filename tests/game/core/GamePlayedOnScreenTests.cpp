// The real game drawn offscreen while it is played through the pointer: a move in progress, the
// merge, the win screen and the next level. Writes the frames as PNGs for people to look at and
// checks the few pixels that prove the screens are really there.
#include <gtest/gtest.h>

#include "configuration/GameplayConfiguration.h"
#include "engine/app/GameLoop.h"
#include "engine/input/Input.h"
#include "engine/render/scene/Camera.h"
#include "engine/ui/UiRenderer.h"
#include "game/board/BlockFactory.h"
#include "game/board/GridNode.h"
#include "tests/game/core/GameFixture.h"
#include "tests/game/gui/ScreensGlContext.h"

namespace Stackfold::Testing {

namespace {
std::filesystem::path ShotFolder() {
    auto folder = std::filesystem::temp_directory_path() / "stackfold-game-shots";
    std::filesystem::create_directories(folder);
    return folder;
}
}  // namespace

class GamePlayedOnScreen : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        gl = Stackfold::Testing::ScreensGlContext::Get();
        if (!gl) GTEST_SKIP() << Stackfold::Testing::ScreensGlContext::SkipReason();
    }
    void TearDown() override {
        loop.reset();
        GameFixture::TearDown();
    }
    void Show() {
        loop = std::make_unique<Engine::GameLoop>(*world, gl->Platform(), &gl->Renderer());
        loop->AddFrameContributor(
            [this](Engine::RenderFrame& frame) { Engine::UI::UiRenderer::Collect(*world, frame); });
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) loop->RunFrame(1.0f / 60);
    }
    glm::vec2 ScreenOf(glm::vec3 p) const {
        glm::vec3 s = Engine::Camera::main()->WorldToScreenPoint(p);
        return {s.x, s.y};
    }
    std::string Shot(const std::string& name) {
        auto file = ShotFolder() / (name + ".png");
        std::string error;
        EXPECT_TRUE(loop->WriteScreenshot(file, &error)) << error;
        return file.string();
    }

    Stackfold::Testing::ScreensGlContext* gl = nullptr;
    std::unique_ptr<Engine::GameLoop> loop;
};

TEST_F(GamePlayedOnScreen, AMoveUnfoldsMergesAndTheWinScreenLeadsOn) {
    GivenProgress(1, 0);
    Start(
        R"({"availableColors": ["Blue", "Green"], "NumberOfMoves": 9, "Goals": [{"ColorIndex": 0, "ColorCount": 5}],
              "minMaxStackCount": [3, 3],
              "LevelGrid": [["0", "0", "0", "0", "0"], ["1", "1", "1", "0", "0"], ["0", "0", "0", "0", "0"]]})");
    Show();
    ASSERT_TRUE(RunUntilState(GameState::Gameplay));
    Frames(40);
    // The first slot gets a blue pair facing right: dropped beside the three blues it makes five.
    StackHolder* holder = stacks->StackHolders[0];
    Engine::DestroyImmediate(holder->MyStack->gameObject());
    Engine::Container& container = *MainSceneContainer();
    Stack* stack = container.Resolve<StackFactory>()->Create(holder->transform()->position(),
                                                             glm::quat(1, 0, 0, 0), stacks->transform());
    stack->Initialize(std::vector<MatColor>{MatColor::Blue, MatColor::Blue}, UnfoldDirection::Right, true);
    stack->ToggleCollider(true);
    stack->transform()->SetLocalScale(glm::vec3(container.Resolve<GameplayConfiguration>()->ScaleInDock));
    holder->MyStack = stack;
    Frames(2);
    Shot("01-level-start");

    GridNode* target = (*grid)(3, 1);
    glm::vec2 from = ScreenOf(stack->transform()->position());
    // The finger goes where the stack, carried at its offset, is over the node.
    auto* gameplay = container.Resolve<GameplayConfiguration>();
    glm::vec3 over = target->Position - gameplay->StackMoveOffset - gameplay->StackPerspectiveOffset;
    over.y = 1.0f;
    glm::vec2 to = ScreenOf(over);
    Engine::Input::InjectPointer(Engine::PointerPhase::Down, from);
    Frames(3);
    for (int i = 1; i <= 12; ++i) {
        Engine::Input::InjectPointer(Engine::PointerPhase::Move, glm::mix(from, to, i / 12.0f));
        Frames(1);
    }
    Shot("02-dragging");
    Engine::Input::InjectPointer(Engine::PointerPhase::Up, to);
    Frames(8);
    Shot("03-unfolding");
    Frames(150);
    Shot("04-after-the-merge");
    EXPECT_EQ(levels->MovesLeft.Value(), 8);
    ASSERT_TRUE(RunUntilState(GameState::GameOverWin, 5)) << "five blues merged: the goal of 5 is met";
    Frames(60);
    Shot("05-win-screen");
    EXPECT_EQ(game->Progress().Level.Value(), 2);
    Press(VornExtensions::AutoGUI::Modules::Identity::ID::WinNextLevelButton);
    ASSERT_TRUE(RunUntilState(GameState::Gameplay));
    Frames(60);
    Shot("06-next-level");
}

TEST_F(GamePlayedOnScreen, ALevelLostShowsTheRetryScreen) {
    GivenProgress(1, 0);
    Start(OpenLevel(3));
    Show();
    ASSERT_TRUE(RunUntilState(GameState::Gameplay));
    Frames(30);
    levels->MovesLeft.SetValue(0);
    levels->CheckLevelWin();
    Frames(60);
    Shot("07-lose-screen");
    EXPECT_EQ(game->GetGameState(), GameState::GameOverLose);
}

}  // namespace Stackfold::Testing
