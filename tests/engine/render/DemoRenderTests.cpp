// Renders the demo scene offscreen at 540 x 960 and checks what a player would see: the background,
// each coloured stack where the camera math says it is, and the banner's text.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/CameraMath.h"
#include "engine/render/ImageIO.h"
#include "engine/render/RenderDemo.h"
#include "tests/engine/render/GlTestContext.h"

namespace Engine {
namespace {

constexpr int Width = 540;
constexpr int Height = 960;

float Distance(glm::u8vec4 pixel, Rgba colour) {
    return glm::length(glm::vec3(pixel) / 255.0f - glm::vec3(colour));
}

// Hue-like comparison: the colour's direction after removing its grey level, so that lighting that
// brightens or darkens a block still matches its own colour best.
glm::vec3 Chroma(glm::vec3 c) {
    const glm::vec3 d = c - glm::vec3((c.r + c.g + c.b) / 3.0f);
    const float len = glm::length(d);
    return len > 1e-4f ? d / len : glm::vec3(0.0f);
}

class DemoRender : public ::testing::Test {
protected:
    void SetUp() override {
        context = Testing::GlTestContext::Get();
        if (context == nullptr) GTEST_SKIP() << Testing::GlTestContext::SkipReason();
        // Every test draws the whole frame, whichever test drew into the shared renderer before.
        context->Renderer().ForgetLastFrame();
        context->Renderer().Render(RenderDemo::BuildFrame(Width, Height, 0.4f));
        image = context->Renderer().ReadPixels();
    }

    Testing::GlTestContext* context = nullptr;
    Image image;
};

TEST_F(DemoRender, WritesThePngAndKeepsTheRequestedSize) {
    ASSERT_EQ(image.width, Width);
    ASSERT_EQ(image.height, Height);
    const auto dir = std::filesystem::path(::testing::TempDir()) / "stackfold-render";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "demo.png").string();
    EXPECT_EQ(WritePng(path, image), "");
    EXPECT_GT(std::filesystem::file_size(path), 10000u);
}

TEST_F(DemoRender, TopCornersShowTheBackgroundGradientTop) {
    const Rgba top = RenderDemo::Background().top;
    EXPECT_LT(Distance(image.At(1, 1), top), 0.03f);
    EXPECT_LT(Distance(image.At(Width - 2, 1), top), 0.03f);
    EXPECT_EQ(image.At(1, 1).a, 255);
}

TEST_F(DemoRender, EachStackShowsItsOwnColourAtItsProjectedTop) {
    const CameraParams camera = RenderDemo::Camera(Width, Height);
    std::vector<Rgba> palette;
    for (int i = 0; i < RenderDemo::ColourCount; ++i) palette.push_back(RenderDemo::BlockColour(i));
    auto nearestPaletteColour = [&](glm::u8vec4 pixel) {
        const glm::vec3 seen = Chroma(glm::vec3(pixel) / 255.0f);
        int best = 0;
        for (int i = 1; i < static_cast<int>(palette.size()); ++i) {
            if (glm::dot(seen, Chroma(glm::vec3(palette[i]))) >
                glm::dot(seen, Chroma(glm::vec3(palette[best]))))
                best = i;
        }
        return best;
    };
    for (const auto& stack : RenderDemo::StackTops()) {
        // Five points on the top face: a label or a particle may cover one or two of them.
        int matching = 0;
        std::string seen;
        for (const glm::vec3 offset :
             {glm::vec3(0.0f), glm::vec3(0.25f, 0, 0.25f), glm::vec3(-0.25f, 0, 0.25f),
              glm::vec3(0.25f, 0, -0.25f), glm::vec3(-0.25f, 0, -0.25f)}) {
            const glm::vec3 screen = CameraMath::WorldToScreenPoint(camera, stack.position + offset);
            const glm::vec2 window = CameraMath::ScreenToWindowPoint(glm::vec2(screen), Height);
            const glm::u8vec4 pixel = image.At(static_cast<int>(window.x), static_cast<int>(window.y));
            // Lit from above, the top face stays close to the authored colour.
            if (palette[nearestPaletteColour(pixel)] == stack.colour && Distance(pixel, stack.colour) < 0.2f)
                ++matching;
            seen += " (" + std::to_string(pixel.r) + "," + std::to_string(pixel.g) + "," +
                    std::to_string(pixel.b) + ")";
        }
        EXPECT_GE(matching, 3) << "stack of colour " << stack.colour.r << "," << stack.colour.g << ","
                               << stack.colour.b << " shows" << seen;
    }
}

TEST_F(DemoRender, BannerTextDrawsGlyphPixelsInsideItsRect) {
    const PixelRect r = RenderDemo::PanelTextRect(Width, Height);
    // The banner card is near-white; text pixels are clearly darker or redder than it.
    int textPixels = 0, total = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.Bottom()); ++y) {
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.Right()); ++x) {
            const glm::u8vec4 p = image.At(x, y);
            ++total;
            if (p.g < 200) ++textPixels;
        }
    }
    EXPECT_GT(textPixels, total / 20) << "too little text in the banner";
    EXPECT_LT(textPixels, total / 2) << "the banner is not mostly card";
}

TEST_F(DemoRender, OpaqueMeshesAreInstancedByMesh) {
    const RendererStats& stats = context->Renderer().Stats();
    const RenderFrame frame = RenderDemo::BuildFrame(Width, Height, 0.4f);
    EXPECT_EQ(stats.meshInstances, static_cast<int>(frame.meshes.size()));
    // RoundedBox, Tile, Slab and Crate are opaque (one call each); the arrow is translucent.
    int meshCalls = stats.drawCalls;
    EXPECT_LE(meshCalls, 4 + 1 + 6) << "more draw calls than mesh kinds plus quad passes";
}

}  // namespace
}  // namespace Engine
