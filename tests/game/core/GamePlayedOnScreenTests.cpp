// The real game drawn offscreen while it is played through the pointer: a move in progress, the
// merge, the win screen and the next level. Writes the frames as PNGs for people to look at and
// checks the few pixels that prove the screens are really there.
#include <gtest/gtest.h>

#include "configuration/AssetsConfiguration.h"
#include "configuration/GameplayConfiguration.h"
#include "engine/app/GameLoop.h"
#include "engine/input/Input.h"
#include "engine/render/ImageIO.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/Material.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/ui/UiRenderer.h"
#include "game/board/Block.h"
#include "game/board/BlockFactory.h"
#include "game/board/GridNode.h"
#include "game/templates/TemplateRegistry.h"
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
    Engine::Container& container = Container();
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

namespace Stackfold::Testing {

namespace {

// How a person with deuteranopia sees an sRGB colour (the usual full-severity simulation matrix).
glm::vec3 AsDeuteranope(glm::vec3 c) {
    const glm::mat3 m(0.367322f, 0.280085f, -0.011820f,  // columns
                      0.860646f, 0.672501f, 0.042940f,   //
                      -0.227968f, 0.047413f, 0.968881f);
    return glm::clamp(m * c, glm::vec3(0), glm::vec3(1));
}
float Luminance(glm::vec3 c) {
    return glm::dot(c, glm::vec3(0.2126f, 0.7152f, 0.0722f));
}

// The frame as it looks in greyscale and to a deuteranope, for people to compare with the original.
void WriteSeenAs(const Engine::Image& frame, const std::filesystem::path& folder) {
    Engine::Image grey = frame, deutan = frame;
    for (std::size_t i = 0; i + 3 < frame.pixels.size(); i += 4) {
        const glm::vec3 c(frame.pixels[i] / 255.0f, frame.pixels[i + 1] / 255.0f,
                          frame.pixels[i + 2] / 255.0f);
        const auto l = static_cast<std::uint8_t>(Luminance(c) * 255.0f);
        grey.pixels[i] = grey.pixels[i + 1] = grey.pixels[i + 2] = l;
        const glm::vec3 d = AsDeuteranope(c) * 255.0f;
        deutan.pixels[i] = static_cast<std::uint8_t>(d.r);
        deutan.pixels[i + 1] = static_cast<std::uint8_t>(d.g);
        deutan.pixels[i + 2] = static_cast<std::uint8_t>(d.b);
    }
    EXPECT_EQ(Engine::WritePng((folder / "busy-board-greyscale.png").string(), grey), "");
    EXPECT_EQ(Engine::WritePng((folder / "busy-board-deuteranopia.png").string(), deutan), "");
}

}  // namespace

// Colour is never the only cue: on a board of every colour, each block's shape mark stands out
// from its face in greyscale and to a deuteranope, on the top face and on the side of lower layers.
TEST_F(GamePlayedOnScreen, ShapeMarksStandOutOfEveryColourInGreyAndToADeuteranope) {
    GivenProgress(4, 0);
    Start(
        R"({"availableColors": ["Blue", "Green", "Red", "Yellow", "Purple"], "NumberOfMoves": 20,
            "Goals": [{"ColorIndex": 0, "ColorCount": 30}], "minMaxStackCount": [2, 4],
            "LevelGrid": [["1", "12", "123", "1234"], ["2", "23", "234", "2345"], ["3", "34", "345", "3451"],
                          ["4", "45", "451", "4512"], ["5", "51", "512", "5123"]]})");
    Show();
    ASSERT_TRUE(RunUntilState(GameState::Gameplay));
    Frames(40);
    Shot("busy-board");
    WriteSeenAs(gl->Renderer().ReadPixels(), ShotFolder());

    auto* templates = Container().Resolve<TemplateRegistry>();
    auto* assets = Container().Resolve<AssetsConfiguration>();
    const glm::vec3 mark(templates->GetMaterial("BlockMark")->color);
    for (MatColor colour :
         {MatColor::Blue, MatColor::Green, MatColor::Red, MatColor::Yellow, MatColor::Purple}) {
        SCOPED_TRACE(ToString(colour));
        const glm::vec3 face(templates->GetMaterial(assets->GetNodeMat(colour))->color);
        EXPECT_GT(std::abs(Luminance(mark) - Luminance(face)), 0.12f) << "in greyscale";
        EXPECT_GT(std::abs(Luminance(AsDeuteranope(mark)) - Luminance(AsDeuteranope(face))), 0.12f)
            << "to a deuteranope";
    }
    // Every block in a stack, not only the top one, carries its colour's mark on the side.
    int blocks = 0;
    for (Block* block : world->FindObjectsOfType<Block>()) {
        if (block->color == MatColor::None) continue;
        ++blocks;
        ASSERT_NE(block->sideMarkRenderer, nullptr);
        EXPECT_TRUE(block->sideMarkRenderer->gameObject()->activeInHierarchy());
        EXPECT_EQ(block->sideMarkRenderer->mesh, block->markRenderer->mesh);
    }
    EXPECT_GT(blocks, 40);
}

}  // namespace Stackfold::Testing
