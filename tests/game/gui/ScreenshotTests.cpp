// Renders each screen over the stand-in board offscreen at 540 x 960 through the real frame loop
// and writes a PNG per screen (to look at), checking a few pixels a player would see.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "engine/app/GameLoop.h"
#include "engine/core/World.h"
#include "engine/render/ImageIO.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiTheme.h"
#include "game/gui/ScreensPreview.h"
#include "tests/game/gui/ScreensGlContext.h"

namespace Stackfold {
namespace {

// Runs the screens preview through a GameLoop on a shared offscreen GL context, reads the finished
// picture back, saves it and compares chosen pixels with theme colours. Each ShotCase supplies the
// screen type, an optional change to the preview's sample values and the pixel check. Checks give
// points in the 1080 x 1920 reference, which At converts to picture pixels and Distance compares
// with a tolerance. Where no context can be had, the cases are skipped, not failed.
constexpr int Width = 540;
constexpr int Height = 960;

// Straight-line distance between the red, green and blue parts on a 0 to 1 scale, alpha left out.
// A difference of 51 in one channel alone gives 51 / 255 = 0.2; black against white gives about
// 1.73.
float Distance(glm::u8vec4 pixel, Engine::Rgba colour) {
    return glm::length(glm::vec3(pixel) / 255.0f - glm::vec3(colour));
}

// A point at the 1080 x 1920 reference, measured from the top-left, in screenshot pixels.
glm::u8vec4 At(const Engine::Image& image, float x, float yFromTop) {
    // Both factors are one half here, and the cast drops the fraction: (280, 1745) becomes (140,
    // 872). Nothing is clamped, so x must stay below 1080 and yFromTop below 1920.
    return image.At(static_cast<int>(x * Width / 1080), static_cast<int>(yFromTop * Height / 1920));
}

// The name serves as both test name and PNG file name, so two cases must not share one. `arrange`
// may be left empty, but `check` is called without a test and must be set.
struct ShotCase {
    const char* name;
    GUIScreenType type;
    std::function<void(ScreensPreview&)> arrange;  // another state of the samples, or nothing
    std::function<void(const Engine::Image&)> check;
};
void PrintTo(const ShotCase& c, std::ostream* out) {
    *out << c.name;
}

class ScreenShots : public ::testing::TestWithParam<ShotCase> {
protected:
    void SetUp() override {
        context = Testing::ScreensGlContext::Get();
        // A skip raised in SetUp also keeps the test body from running, which is why the body can
        // use `context` without checking it for null.
        if (!context) GTEST_SKIP() << Testing::ScreensGlContext::SkipReason();
    }
    Testing::ScreensGlContext* context = nullptr;
};

TEST_P(ScreenShots, RendersTheScreenOverTheBoard) {
    const ShotCase& c = GetParam();
    Engine::World world;
    // The loop and the contributor below hold references to `world`, so it is declared before them
    // and outlives them.
    Engine::GameLoop loop(world, context->Platform(), &context->Renderer());
    // Gathers the world's UI into each frame.
    loop.AddFrameContributor(
        [&world](Engine::RenderFrame& frame) { Engine::UI::UiRenderer::Collect(world, frame); });
    ScreensPreview* preview = BuildScreensPreview(c.type);
    // An empty std::function tests false here, and calling it would throw. Both {} and nullptr in
    // the table produce one.
    if (c.arrange) c.arrange(*preview);
    // 50 frames of 1/60 s are about 0.83 s, longer than the 0.7 s the screen fixture allows for
    // the fade-in and the delayed bindings, so values set by `arrange` are on screen by then.
    for (int frame = 0; frame < 50; ++frame) ASSERT_TRUE(loop.RunFrame(1.0f / 60));

    const Engine::Image image = context->Renderer().ReadPixels();
    // The size must hold before any pixel is read, because At scales by Width and Height, not by
    // the picture's own size.
    ASSERT_EQ(image.width, Width);
    ASSERT_EQ(image.height, Height);
    const auto dir = std::filesystem::path(::testing::TempDir()) / "stackfold-screens";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / (std::string(c.name) + ".png")).string();
    // WritePng returns an error text, empty on success, so a failed write shows its reason in the
    // assertion message.
    ASSERT_EQ(Engine::WritePng(path, image), "");
    std::printf("screenshot: %s\n", path.c_str());
    // Comes after the file is written, so a failed check still leaves the picture to look at.
    c.check(image);
}

// Called from inside the checks, so the colours are read while a test runs and not when the table
// is built.
const Engine::UI::UiTheme& Theme() {
    return Engine::UI::UiTheme::Current();
}

// EXPECT_LT on a distance asks for a colour to be there, EXPECT_GT for it to be absent.
INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenShots,
    ::testing::Values(ShotCase{"Gameplay",
                               GUIScreenType::Gameplay,
                               {},
                               [](const Engine::Image& image) {
                                   // The level pill in the header colour, the white goals card, the board
                                   // free.
                                   EXPECT_LT(Distance(At(image, 540 - 60, 28 + 70), Theme().header), 0.2f);
                                   // The sum is 206 from the top, so the pixel read is (150, 103).
                                   EXPECT_LT(Distance(At(image, 300, 28 + 140 + 24 + 14), Theme().card),
                                             0.1f);
                                   // Passes on any colour far enough from the card's, so it does
                                   // not depend on what the board draws there.
                                   EXPECT_GT(Distance(At(image, 540, 1000), Theme().card), 0.1f)
                                       << "the middle shows the board";
                               }},
                      ShotCase{"GameplayBombMode", GUIScreenType::Gameplay,
                               [](ScreensPreview& preview) {
                                   preview.Boosters[0].HelpPanelVisible.SetValue(u'b');
                                   preview.Boosters[1].OwnCount.SetValue(3);
                               },
                               [](const Engine::Image& image) {
                                   // The help card covers the booster bar.
                                   EXPECT_LT(Distance(At(image, 540, 1920 - 56 - 10), Theme().card), 0.1f);
                               }},
                      ShotCase{"GameoverWin",
                               GUIScreenType::GameoverWin,
                               {},
                               [](const Engine::Image& image) {
                                   EXPECT_LT(Distance(At(image, 140, 960), Theme().card), 0.1f) << "the card";
                                   // Reads pixel (15, 480), to the left of the card point at (70,
                                   // 480), where the undimmed backdrop colour must not show.
                                   EXPECT_GT(Distance(At(image, 30, 960), Theme().backdrop.top), 0.1f)
                                       << "the board is dimmed";
                               }},
                      ShotCase{"GameoverLose",
                               GUIScreenType::GameoverLose,
                               {},
                               [](const Engine::Image& image) {
                                   EXPECT_LT(Distance(At(image, 140, 960), Theme().card), 0.1f) << "the card";
                               }},
                      ShotCase{"GameoverLoseBoardFull", GUIScreenType::GameoverLose,
                               [](ScreensPreview& preview) { preview.BoardFull.SetValue(true); },
                               [](const Engine::Image& image) {
                                   // Same point as the plain lose case: it proves the card is up
                                   // in this state, while its wording is there to be seen in the
                                   // PNG.
                                   EXPECT_LT(Distance(At(image, 140, 960), Theme().card), 0.1f) << "the card";
                               }},
                      ShotCase{"GameoverLoseCoinsNeeded", GUIScreenType::GameoverLose,
                               [](ScreensPreview& preview) { preview.CoinsNeeded.SetValue(true); },
                               [](const Engine::Image& image) {
                                   EXPECT_LT(Distance(At(image, 140, 960), Theme().card), 0.1f) << "the card";
                               }},
                      ShotCase{"Settings",
                               GUIScreenType::Settings,
                               {},
                               [](const Engine::Image& image) {
                                   EXPECT_LT(Distance(At(image, 140, 960), Theme().card), 0.1f) << "the card";
                               }},
                      ShotCase{"Home", GUIScreenType::Home, nullptr,
                               [](const Engine::Image& image) {
                                   // The Play button's green at the bottom, no board behind the map.
                                   EXPECT_LT(Distance(At(image, 280, 1920 - 175), Theme().success.face.top),
                                             0.3f);
                                   // Near the right edge, pixel (530, 480), with a wider tolerance
                                   // than the card checks.
                                   EXPECT_LT(Distance(At(image, 1060, 960), Theme().backdrop.top), 0.3f);
                               }},
                      ShotCase{"Tutorial",
                               GUIScreenType::Tutorial,
                               {},
                               [](const Engine::Image& image) {
                                   EXPECT_LT(Distance(At(image, 100, 452 + 24), Theme().card), 0.1f)
                                       << "the banner frame";
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Stackfold
