// The engine demo scene drawn through the shared frame loop: the background, a block in its colour
// where the camera projects it, and a click ray that lands on that block's collider.
#include <gtest/gtest.h>

#include <memory>

#include "engine/app/EngineDemoScene.h"
#include "engine/app/GameLoop.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/headless/NullPlatform.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/SpriteRenderer.h"
#include "tests/engine/render/GlTestContext.h"

namespace {

using namespace Engine;
using Engine::Testing::GlTestContext;

TEST(EngineDemoScene, DrawsBlocksInTheirColoursAndAClickRayHitsTheBlockUnderIt) {
    GlTestContext* gl = GlTestContext::Get();
    if (!gl) GTEST_SKIP() << GlTestContext::SkipReason();
    World world;
    world.RegisterScene("engine-demo", [] { BuildEngineDemoScene(); });
    world.LoadScene("engine-demo");
    GameLoop loop(world, gl->Platform(), &gl->Renderer());
    for (int i = 0; i < 3; ++i) loop.RunFrame(1.0f / 60);
    Image image = gl->Renderer().ReadPixels();
    ASSERT_GT(image.width, 0);

    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    const glm::u8vec4 corner = image.At(2, image.height - 3);
    EXPECT_GT(corner.r + corner.g + corner.b, 600) << "a light pastel background";

    for (int index : {0, 2, 4}) {
        glm::vec3 top = EngineDemoBlockPosition(index) + glm::vec3(0, 0.15f, 0);
        glm::vec3 screen = camera->WorldToScreenPoint(top);
        glm::vec2 window =
            CameraMath::ScreenToWindowPoint({screen.x, screen.y}, static_cast<float>(image.height));
        glm::vec4 pixel =
            glm::vec4(image.At(static_cast<int>(window.x), static_cast<int>(window.y))) / 255.0f;
        glm::vec4 expected = EngineDemoColors[index];
        // Lit and shaded, the block keeps its hue: the strongest channel stays the strongest.
        int strongest = 0;
        for (int c = 1; c < 3; ++c)
            if (expected[c] > expected[strongest]) strongest = c;
        for (int c = 0; c < 3; ++c) {
            if (c == strongest) continue;
            EXPECT_GT(pixel[strongest], pixel[c]) << "block " << index;
        }

        auto hit =
            Physics::Raycast(camera->ScreenPointToRay({screen.x, screen.y}), 100.0f, LayerMask::Everything());
        ASSERT_TRUE(hit.has_value()) << "block " << index;
        EXPECT_EQ(hit->collider->gameObject()->name(), "Block" + std::to_string(index));
    }
}

}  // namespace

namespace {

using namespace Engine;
using Engine::Testing::GlTestContext;

// Destroys its object from Update once asked to.
struct SelfDestroyer : Component {
    bool asked = false;
    void Update() override {
        if (asked) Destroy(gameObject());
    }
};

// The loop draws a frame only when the picture may differ: a destruction, done after the frame
// was drawn, is shown on the next frame, and then the loop rests.
TEST(GameLoop, ADeferredDestructionIsDrawnOnTheNextFrameAndThenTheLoopRests) {
    GlTestContext* gl = GlTestContext::Get();
    if (!gl) GTEST_SKIP() << GlTestContext::SkipReason();
    World world;
    auto* doomed = world.CreateGameObject("doomed")->AddComponent<SelfDestroyer>();
    GameLoop loop(world, gl->Platform(), &gl->Renderer());
    for (int i = 0; i < 3; ++i) loop.RunFrame(1.0f / 60);
    const int rested = loop.FramesRendered();
    loop.RunFrame(1.0f / 60);
    EXPECT_EQ(loop.FramesRendered(), rested) << "nothing changed: nothing drawn";

    doomed->asked = true;
    loop.RunFrame(1.0f / 60);
    EXPECT_EQ(world.ObjectCount(), 0u);
    loop.RunFrame(1.0f / 60);
    EXPECT_EQ(loop.FramesRendered(), rested + 2) << "the frame that asked, and the one without the object";
    loop.RunFrame(1.0f / 60);
    EXPECT_EQ(loop.FramesRendered(), rested + 2) << "at rest again";
}

// Swings its object to and fro in a decoration routine, as a pointing hand does, until held.
struct Swinger : Component {
    bool held = false;
    void Start() override { StartDecorationRoutine(Swing()); }
    Routine Swing() {
        for (int frame = 0;; ++frame) {
            if (!held) transform()->SetLocalPosition({0.05f * float(frame % 8), 0, 0});
            co_await NextFrame{};
        }
    }
};

// A pointing hand (a billboard sprite marked as a decoration) swinging over an empty scene, on a
// platform that shows parts of the window, three frames in.
class SwingingHand : public ::testing::Test {
protected:
    void SetUp() override {
        gl = GlTestContext::Get();
        if (!gl) GTEST_SKIP() << GlTestContext::SkipReason();
        GameObject* hand = world.CreateGameObject("hand");
        auto* sprite = hand->AddComponent<SpriteRenderer>();
        sprite->size = {0.2f, 0.2f};
        sprite->billboard = true;
        sprite->decoration = true;
        swinger = hand->AddComponent<Swinger>();
        loop = std::make_unique<GameLoop>(world, platform, &gl->Renderer());
        for (int i = 0; i < 3; ++i) loop->RunFrame(1.0f / 60);
    }
    GlTestContext* gl = nullptr;
    World world;
    Swinger* swinger = nullptr;
    NullPlatform platform{{.presentsParts = true}};
    std::unique_ptr<GameLoop> loop;
};

// On a still screen a moving decoration is shown a part at a time, without drawing the scene, and
// a frame in which it holds still is not shown at all.
TEST_F(SwingingHand, IsShownInPartsAndNotAtAllWhenStill) {
    const int swaps = platform.SwapCount(), parts = platform.PartCount();
    for (int i = 0; i < 5; ++i) {
        loop->RunFrame(1.0f / 60);
        EXPECT_EQ(gl->Renderer().Stats().redrawnPixels, 0) << "no scene drawn";
    }
    EXPECT_EQ(platform.SwapCount(), swaps);
    EXPECT_EQ(platform.PartCount(), parts + 5);
    const PixelRect part = platform.LastPart();
    EXPECT_GT(part.width * part.height, 0.0f);
    EXPECT_LT(part.width * part.height, 540.0f * 960.0f / 4) << "about the sprite, not the screen";

    swinger->held = true;
    loop->RunFrame(1.0f / 60);  // where it stopped
    const int shown = platform.SwapCount() + platform.PartCount();
    for (int i = 0; i < 3; ++i) loop->RunFrame(1.0f / 60);
    EXPECT_EQ(platform.SwapCount() + platform.PartCount(), shown);
}

// A resized or uncovered window is shown whole, also on a screen where only a decoration moves
// (which is otherwise shown in parts) or nothing moves at all. After a resize the frame after the
// one at the new size is whole as well: the window system gives the driver the new buffer late.
TEST_F(SwingingHand, AResizedOrUncoveredWindowIsShownWhole) {
    int swaps = platform.SwapCount();
    platform.Resize({540, 900});
    for (int i = 0; i < 4; ++i) loop->RunFrame(1.0f / 60);
    EXPECT_EQ(platform.SwapCount(), swaps + 2) << "two whole frames, then parts again";

    swinger->held = true;
    for (int i = 0; i < 3; ++i) loop->RunFrame(1.0f / 60);  // at rest
    swaps = platform.SwapCount();
    const int parts = platform.PartCount();
    platform.Expose();
    for (int i = 0; i < 3; ++i) loop->RunFrame(1.0f / 60);
    EXPECT_EQ(platform.SwapCount(), swaps + 1) << "one whole frame";
    EXPECT_EQ(platform.PartCount(), parts);
    platform.Resize({540, 960});
}

}  // namespace
