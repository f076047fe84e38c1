// The GL renderer's building blocks, each checked on read-back pixels: UI shapes, fills, clips,
// blending, layer order, text, textures, depth, instancing, resizing and both shader targets.
#include <gtest/gtest.h>

#include <fstream>

#include <glm/gtc/matrix_transform.hpp>
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/string_cast.hpp>

#include "engine/core/BuildIdentity.h"
#include "engine/render/CameraMath.h"
#include "engine/render/IconAtlas.h"
#include "engine/render/IconAtlasCache.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/TextLayout.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/GlProgramCache.h"
#include "tests/common/TempFolder.h"
#include "tests/engine/render/GlTestContext.h"

namespace Engine {
namespace {

// Pixel positions and area limits in these tests are worked out for this size; a whole frame is
// 518,400 pixels.
constexpr int FrameWidth = 540;
constexpr int FrameHeight = 960;
// Comes out as 51 in each colour channel. UiFrame and TopDownFrame clear to it, so a pixel that
// nothing was drawn on can be recognised.
const Rgba Background{0.2f, 0.2f, 0.2f, 1.0f};

// The tests share one renderer through the context, and it remembers the last frame from one test
// to the next. A test that measures a partial redraw therefore has to draw its own starting frame
// first.
class GlRender : public ::testing::Test {
protected:
    // A skip raised here keeps the test body from running, so the tests use the context without
    // checking it for null.
    void SetUp() override {
        context = Testing::GlTestContext::Get();
        if (context == nullptr) GTEST_SKIP() << Testing::GlTestContext::SkipReason();
    }
    RenderFrame UiFrame(std::vector<UiLayer> layers) const {
        RenderFrame frame;
        frame.camera.clearColor = Background;
        frame.camera.viewportSize = {FrameWidth, FrameHeight};
        frame.uiLayers = std::move(layers);
        return frame;
    }
    // Returns the picture by value, so it stays as it was when later frames are drawn and can be
    // compared with them.
    Image Draw(const RenderFrame& frame) {
        context->Renderer().Render(frame);
        return context->Renderer().ReadPixels();
    }
    ShaderTarget Target() const { return ShaderTargetFor(context->Platform().Graphics()); }
    // The frame as a new renderer that keeps its programs and pictures in `cache` draws it.
    Image DrawWithCache(const RenderFrame& frame, const std::filesystem::path& cache) {
        // The renderer lives for this one call. Whatever a second call with the same folder reuses
        // must have come from the files there, not from memory.
        GlRendererConfig config;
        config.target = Target();
        config.presentToDefaultFramebuffer = false;
        config.programCacheFolder = cache;
        std::string error;
        auto renderer = GlRenderer::Create(config, error);
        EXPECT_NE(renderer, nullptr) << error;
        // The ASSERT macros return without a value and cannot be used in a function that returns
        // an Image. The empty picture makes the caller's comparison fail instead of following a
        // null pointer.
        if (!renderer) return Image{};
        renderer->Render(frame);
        return renderer->ReadPixels();
    }
    Image DrawUi(std::vector<UiCommand> commands, float layerAlpha = 1.0f) {
        UiLayer layer;
        layer.alpha = layerAlpha;
        layer.commands = std::move(commands);
        return Draw(UiFrame({layer}));
    }
    // Compares colour channels in steps of 0 to 255 and ignores alpha. With the default tolerance,
    // a wanted 0.5 becomes 128 and accepts 122 to 134. The signed vectors matter, since a
    // difference of unsigned bytes could wrap around.
    static bool Near(glm::u8vec4 pixel, Rgba colour, int tolerance = 6) {
        const glm::ivec3 want = glm::ivec3(glm::round(glm::vec3(colour) * 255.0f));
        const glm::ivec3 got = glm::ivec3(pixel);
        return glm::all(glm::lessThanEqual(glm::abs(got - want), glm::ivec3(tolerance)));
    }
    // Tighter than Near's default: 49 to 53 in each channel passes, so even a faint tint counts as
    // drawn.
    static bool IsBackground(glm::u8vec4 pixel) { return Near(pixel, Background, 2); }

    // Borrowed from GlTestContext and not deleted here.
    Testing::GlTestContext* context = nullptr;
};

UiRect Rect(PixelRect r, Rgba colour) {
    UiRect rect;
    rect.rect = r;
    rect.color = colour;
    return rect;
}

TEST_F(GlRender, ShadersCompileForDesktopAndEsTargets) {
    // The check returns its error as text, so an empty string is success and a failure prints the
    // message.
    EXPECT_EQ(GlRenderer::CheckShaders(ShaderTarget::DesktopGL33), "");
    EXPECT_EQ(GlRenderer::CheckShaders(ShaderTarget::GLES30), "");
    EXPECT_GE(context->Renderer().MsaaSamples(), 1);
}

TEST_F(GlRender, ReadPixelsReturnsRowsFromTheTopInUiCoordinates) {
    // The rectangle covers columns 10 to 39 and rows 20 to 59. If rows came back bottom first, row
    // 40 would turn up at 959 - 40 = 919, which is the row tested last.
    const Image image = DrawUi({Rect({10, 20, 30, 40}, {1, 0, 0, 1})});
    ASSERT_EQ(image.width, FrameWidth);
    ASSERT_EQ(image.height, FrameHeight);
    EXPECT_TRUE(Near(image.At(25, 40), {1, 0, 0, 1}));
    EXPECT_TRUE(Near(image.At(10, 20), {1, 0, 0, 1}));          // first pixel inside
    EXPECT_TRUE(IsBackground(image.At(9, 40)));                 // just left of it
    EXPECT_TRUE(IsBackground(image.At(25, 19)));                // just above it
    EXPECT_TRUE(IsBackground(image.At(25, 60)));                // just below it
    EXPECT_TRUE(IsBackground(image.At(25, FrameHeight - 41)));  // not mirrored to the bottom
}

// Points in `drawn` must show the full shape colour and points in `empty` the untouched
// background. Keep both a few pixels away from slanted or curved edges, where smoothing gives a
// colour in between.
struct ShapeCase {
    const char* name;
    UiRect rect;
    std::vector<glm::ivec2> drawn;
    std::vector<glm::ivec2> empty;
};

TEST_F(GlRender, UiRectShapesFillsClipsAndRotations) {
    const Rgba white{1, 1, 1, 1};
    // Starts from a plain white rectangle and lets the case alter it, so a case spells out just
    // the fields it is about.
    auto with = [&](PixelRect r, auto change) {
        UiRect rect = Rect(r, white);
        change(rect);
        return rect;
    };
    // The points follow from the numbers. Half of a 200 wide bar starting at 100 ends at 200, so
    // 195 is drawn and 205 is not; an inverted quarter covers 250 to 300. The corner point (103,
    // 103) is about 66 from the arc's centre (150, 150), beyond the radius of 50. The quarter turn
    // is about the centre (270, 400), so the bar then spans x 260 to 280 and y 300 to 500.
    const ShapeCase cases[] = {
        {"rounded corners",
         with({100, 100, 200, 200}, [](UiRect& r) { r.cornerRadius = 50; }),
         {{200, 200}, {101, 200}, {200, 101}},
         {{103, 103}, {296, 296}}},
        {"horizontal fill",
         with({100, 100, 200, 50}, [](UiRect& r) { r.fill = FillMethod::Horizontal, r.fillAmount = 0.5f; }),
         {{110, 125}, {195, 125}},
         {{205, 125}, {290, 125}}},
        {"inverted horizontal fill",
         with(
             {100, 100, 200, 50},
             [](UiRect& r) { r.fill = FillMethod::Horizontal, r.fillAmount = 0.25f, r.fillInverted = true; }),
         {{290, 125}},
         {{110, 125}, {240, 125}}},
        {"vertical fill from the bottom",
         with({100, 100, 50, 200}, [](UiRect& r) { r.fill = FillMethod::Vertical, r.fillAmount = 0.5f; }),
         {{125, 290}, {125, 205}},
         {{125, 195}, {125, 110}}},
        {"radial fill clockwise from the top",
         with({100, 100, 200, 200}, [](UiRect& r) { r.fill = FillMethod::Radial, r.fillAmount = 0.25f; }),
         {{250, 150}},
         {{150, 150}, {150, 250}, {250, 250}}},
        {"clip rectangle",
         with({0, 0, 540, 960},
              [](UiRect& r) {
                  // Covers pixels 100 to 149 both ways: the right and bottom edges are exclusive,
                  // so 149 is drawn and 150 is not.
                  r.clip = PixelRect{100, 100, 50, 50};
              }),
         {{125, 125}, {100, 100}, {149, 149}},
         {{99, 125}, {125, 150}, {300, 300}}},
        {"rotated a quarter turn",
         with({170, 390, 200, 20}, [](UiRect& r) { r.rotation = 90.0f; }),
         {{270, 330}, {270, 470}},
         {{190, 400}, {350, 400}}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const Image image = DrawUi({k.rect});
        // The tolerance is wider than the default, while the empty points below must match the
        // background within 2 steps.
        for (const auto p : k.drawn)
            EXPECT_TRUE(Near(image.At(p.x, p.y), white, 12)) << "not drawn at " << p.x << "," << p.y;
        for (const auto p : k.empty)
            EXPECT_TRUE(IsBackground(image.At(p.x, p.y)))
                << "drawn at " << p.x << "," << p.y << ": " << glm::to_string(glm::ivec4(image.At(p.x, p.y)));
    }
}

TEST_F(GlRender, GradientsRunFromTopToBottom) {
    UiRect r = Rect({0, 0, 100, 400}, {1, 0, 0, 1});
    // The rectangle's own colour becomes the top of the gradient. Halfway down, at row 200 of 400,
    // the mix is half red and half blue, about (128, 0, 128).
    r.gradientBottom = Rgba{0, 0, 1, 1};
    const Image image = DrawUi({r});
    EXPECT_TRUE(Near(image.At(50, 1), {1, 0, 0, 1}, 6));
    EXPECT_TRUE(Near(image.At(50, 398), {0, 0, 1, 1}, 6));
    EXPECT_TRUE(Near(image.At(50, 200), {0.5f, 0, 0.5f, 1}, 6));
}

TEST_F(GlRender, AlphaAndLayerAlphaBlendOverWhatIsBelow) {
    // White at half strength over 0.2 grey is 0.6, or 153. The same value must come out whether
    // the half is set on the rectangle, on the layer or in the colour's own alpha; a layer alpha
    // of 0 must leave the background untouched.
    const Rgba expected = glm::mix(Background, Rgba{1, 1, 1, 1}, 0.5f);
    UiRect half = Rect({0, 0, 100, 100}, {1, 1, 1, 1});
    half.alpha = 0.5f;
    EXPECT_TRUE(Near(DrawUi({half}).At(50, 50), expected, 3));
    EXPECT_TRUE(Near(DrawUi({Rect({0, 0, 100, 100}, {1, 1, 1, 1})}, 0.5f).At(50, 50), expected, 3));
    EXPECT_TRUE(Near(DrawUi({Rect({0, 0, 100, 100}, {1, 1, 1, 0.5f})}).At(50, 50), expected, 3));
    EXPECT_TRUE(IsBackground(DrawUi({Rect({0, 0, 100, 100}, {1, 1, 1, 1})}, 0.0f).At(50, 50)));
}

TEST_F(GlRender, LayersDrawBySortOrderAndCommandsInListOrder) {
    // Handed over first although it has the highest sort order, so drawing the layers in list
    // order would wrongly leave `bottom` on top of it.
    UiLayer top{"top", 5, 1.0f, {Rect({0, 0, 100, 100}, {0, 1, 0, 1})}};
    UiLayer bottom{
        "bottom", -1, 1.0f, {Rect({0, 0, 100, 100}, {1, 0, 0, 1}), Rect({50, 0, 50, 100}, {0, 0, 1, 1})}};
    // Shares sort order -1 with `bottom` but lies elsewhere, which shows that layers with equal
    // order are both drawn.
    UiLayer tray{"tray", -1, 1.0f, {Rect({200, 0, 50, 50}, {1, 1, 0, 1})}};
    const Image image = Draw(UiFrame({top, bottom, tray}));
    EXPECT_TRUE(Near(image.At(20, 50), {0, 1, 0, 1}));
    EXPECT_TRUE(Near(image.At(80, 50), {0, 1, 0, 1}));
    EXPECT_TRUE(Near(image.At(220, 20), {1, 1, 0, 1}));
    // Without the covering layer, the overlap inside `bottom` can be seen: blue comes second in
    // its list and hides red from x = 50 on.
    const Image lower = Draw(UiFrame({bottom}));
    EXPECT_TRUE(Near(lower.At(20, 50), {1, 0, 0, 1}));
    EXPECT_TRUE(Near(lower.At(80, 50), {0, 0, 1, 1}));
}

TEST_F(GlRender, TextDrawsInsideItsMeasuredBoxAndFollowsAlignment) {
    const std::string text = "Stackfold 42";
    const float size = 48;
    // Measured with the same size and bold flag as the text drawn below; otherwise the widths
    // could not be compared.
    const TextSize measured = MeasureText(text, size, true);
    const PixelRect box{20, 100, 500, 80};
    // Finds the leftmost and rightmost columns with ink in rows 60 to 219, which is 40 rows above
    // and below the box. `outside` counts ink above or below the box, and maxX stays -1 when
    // nothing was drawn.
    auto inkColumns = [&](const Image& image, int& minX, int& maxX, int& outside) {
        minX = FrameWidth, maxX = -1, outside = 0;
        for (int y = 60; y < 220; ++y) {
            for (int x = 0; x < FrameWidth; ++x) {
                if (IsBackground(image.At(x, y))) continue;
                if (y < box.y || y >= box.Bottom()) ++outside;
                minX = std::min(minX, x), maxX = std::max(maxX, x);
            }
        }
    };
    for (TextAlign align : {TextAlign::Left, TextAlign::Center, TextAlign::Right}) {
        SCOPED_TRACE(static_cast<int>(align));
        UiText t = UiText::Plain(box, text, size, {1, 1, 1, 1}, true);
        t.align = align;
        int minX = 0, maxX = 0, outside = 0;
        inkColumns(DrawUi({t}), minX, maxX, outside);
        ASSERT_GE(maxX, 0) << "no text drawn";
        EXPECT_EQ(outside, 0);
        // The ink may be a little wider than measured because of smoothed edges, and somewhat
        // narrower because the measured width can include blank space beside the outer letters.
        EXPECT_LE(maxX - minX + 1, measured.width + 2);
        EXPECT_GE(maxX - minX + 1, measured.width * 0.85f);
        // The free width decides where the text starts. Were the text 300 wide, the slack would be
        // 200 and the left edges 20, 120 and 220 for left, centre and right.
        const float slack = box.width - measured.width;
        const float expectedLeft = box.x + (align == TextAlign::Left     ? 0
                                            : align == TextAlign::Center ? slack / 2
                                                                         : slack);
        EXPECT_NEAR(minX, expectedLeft, 6);
    }
}

TEST_F(GlRender, RichTextRunsKeepTheirColours) {
    UiText t;
    t.rect = {20, 100, 500, 80};
    t.runs = {{"HHHH", {1, 0, 0, 1}}, {"HHHH", {0, 0, 1, 1}}};
    t.fontSize = 60;
    t.bold = true;
    t.align = TextAlign::Left;
    const Image image = DrawUi({t});
    int redLeft = 0, blueLeft = 0, redRight = 0, blueRight = 0;
    // The text is aligned left, so the second run begins one measured run width after the box's
    // left edge.
    const float split = t.rect.x + MeasureText("HHHH", 60, true).width;
    for (int y = 100; y < 180; ++y) {
        for (int x = 20; x < 520; ++x) {
            const auto p = image.At(x, y);
            // Pixels on a letter's smoothed edge count as neither colour when they are too mixed:
            // a red pixel half covering the background has a red value of 153, below the limit of
            // 200.
            const bool red = p.r > 200 && p.b<80, blue = p.b> 200 && p.r < 80;
            (x < split ? redLeft : redRight) += red;
            (x < split ? blueLeft : blueRight) += blue;
        }
    }
    // The lower limits show that both runs were drawn, and the two zeros that neither colour
    // crosses the split.
    EXPECT_GT(redLeft, 200);
    EXPECT_GT(blueRight, 200);
    EXPECT_EQ(redRight, 0);
    EXPECT_EQ(blueLeft, 0);
}

TEST_F(GlRender, CreatedTexturesShowOnUiRects) {
    Image checker(2, 2);
    checker.Set(0, 0, {255, 0, 0, 255});
    checker.Set(1, 0, {0, 255, 0, 255});
    checker.Set(0, 1, {0, 0, 255, 255});
    checker.Set(1, 1, {255, 255, 255, 255});
    const TextureId id = context->Renderer().CreateTexture(checker);
    ASSERT_GE(id, FirstUserTexture);
    UiRect r = Rect({100, 100, 200, 200}, {1, 1, 1, 1});
    // Shows the whole 2 x 2 image over 200 x 200 pixels, 100 pixels for each texel. The points
    // tested are 20 pixels in from the outer edges, on the far side of the texel centres from
    // their neighbours, so smoothing between texels hardly touches them. The white rectangle
    // colour leaves the texture's colours as they are.
    r.sprite = Sprite{id, {0, 0, 1, 1}, {2, 2}};
    const Image image = DrawUi({r});
    EXPECT_TRUE(Near(image.At(120, 120), {1, 0, 0, 1}, 10));  // top-left of the image at the top-left
    EXPECT_TRUE(Near(image.At(280, 120), {0, 1, 0, 1}, 10));
    EXPECT_TRUE(Near(image.At(120, 280), {0, 0, 1, 1}, 10));
    EXPECT_TRUE(Near(image.At(280, 280), {1, 1, 1, 1}, 10));
}

// A camera looking straight down on the origin, 10 world units tall on screen.
RenderFrame TopDownFrame() {
    CameraParams camera;
    // A quarter turn about X points the view down the Y axis, so a larger y is nearer the camera
    // and z runs up the screen.
    camera.rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
    camera.position = {0, 20, 0};
    // Half the visible height, so 10 units fill 960 pixels and one unit is 96 pixels. With this
    // aspect the width shows 5.625 units.
    camera.orthographicSize = 5;
    camera.aspect = float(FrameWidth) / FrameHeight;
    camera.pixelSize = {FrameWidth, FrameHeight};
    RenderFrame frame;
    frame.camera = CameraMath::MakeCameraData(camera, Background);
    return frame;
}

// Moves the mesh without turning or scaling it. The alpha is given apart from the colour, so a
// test can make a box see-through and leave its colour alone.
MeshDrawItem Box(glm::vec3 position, Rgba colour, float alpha = 1.0f) {
    MeshDrawItem item;
    item.mesh = MeshLibrary::Current().Find("RoundedBox");
    item.model = glm::translate(glm::mat4(1.0f), position);
    item.color = colour;
    item.alpha = alpha;
    return item;
}

TEST_F(GlRender, NearerOpaqueMeshesHideFartherOnesWhateverTheOrder) {
    RenderFrame frame = TopDownFrame();
    frame.meshes = {Box({0, 2, 0}, {1, 0, 0, 1}), Box({0, 0, 0}, {0, 0, 1, 1})};  // red is nearer the camera
    Image image = Draw(frame);
    auto centre = image.At(FrameWidth / 2, FrameHeight / 2);
    // The limits are loose because the mesh is lit, so its colour on screen need not be the exact
    // one given.
    EXPECT_GT(centre.r, 150);
    EXPECT_LT(centre.b, 100);
    // The same scene in the other list order: the depth of the boxes must decide the result, not
    // which was drawn last.
    std::swap(frame.meshes[0], frame.meshes[1]);
    image = Draw(frame);
    centre = image.At(FrameWidth / 2, FrameHeight / 2);
    EXPECT_GT(centre.r, 150);
    EXPECT_LT(centre.b, 100);
}

TEST_F(GlRender, TransparentMeshesBlendOverOpaqueOnes) {
    RenderFrame frame = TopDownFrame();
    // The see-through box comes first in the list although the opaque one lies behind it, so the
    // blend has to come out right without help from the list order. Both limits are above the
    // background's 51, so neither colour can be mistaken for it.
    frame.meshes = {Box({0, 2, 0}, {1, 0, 0, 1}, 0.5f), Box({0, 0, 0}, {0, 0, 1, 1})};
    const auto centre = Draw(frame).At(FrameWidth / 2, FrameHeight / 2);
    EXPECT_GT(centre.r, 60);
    EXPECT_GT(centre.b, 60);
}

// The work done while idle draws into a stand-in of its own: a frame drawn in part after it, over
// the picture kept from before, is the one a whole redraw gives, see-through meshes and all.
TEST_F(GlRender, WorkDoneWhileIdleLeavesThePicturesAsTheyWere) {
    // Moves the blue box alone. From 0.5 to 0.6 is about 10 pixels, a small change that can be
    // redrawn in part.
    auto frameWith = [&](float x) {
        RenderFrame frame = TopDownFrame();
        frame.meshes = {Box({-2, 0.6f, 2}, {1, 0, 0, 1}, 0.5f), Box({x, 0, 0}, {0, 0, 1, 1})};
        return frame;
    };
    Draw(frameWith(0.5f));
    context->Renderer().PrepareWhileIdle();
    const Image partly = Draw(frameWith(0.6f));
    // Without this check the comparison below could pass by comparing two whole redraws.
    EXPECT_LT(context->Renderer().Stats().redrawnPixels, FrameWidth * FrameHeight) << "drawn in part";
    // Makes the renderer draw the same frame again from nothing, as the reference for the partial
    // result.
    context->Renderer().ForgetLastFrame();
    const Image wholly = Draw(frameWith(0.6f));
    ASSERT_EQ(partly.pixels.size(), wholly.pixels.size());
    EXPECT_TRUE(partly.pixels == wholly.pixels);
}

TEST_F(GlRender, MeshesSharingAMeshDrawInOneInstancedCall) {
    RenderFrame frame = TopDownFrame();
    // Lays out a grid of 6 columns and 10 rows, one unit apart and centred on the origin; i / 6 is
    // an integer division and gives the row.
    for (int i = 0; i < 60; ++i)
        frame.meshes.push_back(Box({(i % 6) - 2.5f, 0, (i / 6) - 4.5f}, {1, 1, 0, 1}));
    MeshDrawItem tile = Box({0, -1, 0}, {1, 1, 1, 1});
    tile.mesh = MeshLibrary::Current().Find("Tile");
    frame.meshes.push_back(tile);
    context->Renderer().Render(frame);
    const RendererStats& stats = context->Renderer().Stats();
    // One call for the 60 boxes and one for the tile, which uses another mesh.
    EXPECT_EQ(stats.drawCalls, 2);
    EXPECT_EQ(stats.meshInstances, 61);
    // The 44 is the triangle count of one RoundedBox, so the boxes give 2,640. If that mesh
    // changes, this number has to change with it.
    EXPECT_EQ(stats.triangles,
              60 * 44 + static_cast<int>(MeshLibrary::Current().Get(tile.mesh).TriangleCount()));
}

TEST_F(GlRender, FollowsTheViewportSizeOfEachFrame) {
    RenderFrame frame = UiFrame({});
    // Goes to a quarter of the area and back, so the surface has to shrink and grow. The last
    // check reads the bottom right pixel, which lies outside the smaller size.
    frame.camera.viewportSize = {270, 480};
    EXPECT_EQ(Draw(frame).width, 270);
    frame.camera.viewportSize = {FrameWidth, FrameHeight};
    const Image full = Draw(frame);
    EXPECT_EQ(full.width, FrameWidth);
    EXPECT_EQ(full.height, FrameHeight);
    EXPECT_TRUE(IsBackground(full.At(FrameWidth - 1, FrameHeight - 1)));
}

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

// A frame that differs from the last one in a small part is drawn there alone; the picture is the
// one a whole redraw gives.
TEST_F(GlRender, APartlyRedrawnFrameEqualsAWhollyDrawnOne) {
    // Takes the square's position and the clear colour as its two variables. The first gives a
    // change that can be bounded; the second is used to force a whole redraw.
    auto frameWith = [&](float y, Rgba clear) {
        UiLayer layer;
        layer.commands = {Rect({40, 40, 300, 500}, {0.9f, 0.5f, 0.1f, 1}),
                          Rect({100, y, 60, 60}, {0.1f, 0.4f, 0.9f, 1}),
                          UiText::Plain({20, 600, 400, 60}, "Keep going", 40, {1, 1, 1, 1})};
        RenderFrame frame = UiFrame({layer});
        frame.camera.clearColor = clear;
        return frame;
    };
    Draw(frameWith(100, Background));
    const Image partly = Draw(frameWith(130, Background));
    // Copied, not held by reference, because the draws that follow would change the renderer's
    // figures.
    const RendererStats stats = context->Renderer().Stats();
    EXPECT_GT(stats.redrawnPixels, 0);
    // The square's old and new places together are 60 x 90, or 5,400 pixels, against a limit of
    // 51,840.
    EXPECT_LT(stats.redrawnPixels, FrameWidth * FrameHeight / 10) << "only around the moved square";

    Draw(frameWith(130, {0, 0, 0, 1}));  // another clear colour: drawn whole
    // The clear colour changes back here, so this frame is drawn whole too and can serve as the
    // reference.
    const Image wholly = Draw(frameWith(130, Background));
    EXPECT_EQ(context->Renderer().Stats().redrawnPixels, FrameWidth * FrameHeight);
    ASSERT_EQ(partly.pixels.size(), wholly.pixels.size());
    EXPECT_TRUE(partly.pixels == wholly.pixels);
    EXPECT_TRUE(Near(partly.At(120, 150), {0.1f, 0.4f, 0.9f, 1})) << "the square in its new place";
    // Row 105 lies in the old place, rows 100 to 159, but above the new one, which starts at 130.
    EXPECT_TRUE(Near(partly.At(120, 105), {0.9f, 0.5f, 0.1f, 1})) << "its old place shows what is under it";
}

// A stack dragged over a board, with its label, its shadow and the drop's preview, is drawn again only around
// where it was and is; each picture is the one a whole redraw gives, to the bit. The label is the widest text
// a label can be (bold capitals, outlined, off centre), so that its bound is tested at its edge.
TEST_F(GlRender, ADraggedStackWithItsLabelIsRedrawnInPartAsAWholeRedrawDrawsIt) {
    // Builds the whole scene anew for a lifted position. Shadow and label are placed from it, so
    // the three move together while the 20 boxes of the board stay where they are.
    auto frameWith = [&](glm::vec3 lifted, bool preview) {
        RenderFrame frame = TopDownFrame();
        for (int x = -2; x <= 2; ++x)
            for (int z = -3; z <= 3; z += 2)
                frame.meshes.push_back(Box({x * 1.2f, 0, z}, {0.8f, 0.8f, 0.85f, 1}));
        frame.meshes.push_back(Box(lifted, {0.2f, 0.7f, 0.3f, 1}));
        // The drop's preview comes and goes: one mesh more, first in the list.
        if (preview)
            frame.meshes.insert(frame.meshes.begin(), Box({-1.2f, 0.6f, 1}, {0.2f, 0.7f, 0.3f, 1}, 0.5f));
        BlobShadowItem shadow;
        // Follows the stack in x and z but keeps its own height, so its place on the board does
        // not depend on how high the stack is held.
        shadow.position = {lifted.x, 0.6f, lifted.z};
        shadow.size = {1.2f, 1.2f};
        frame.blobShadows = {shadow};
        WorldTextItem label;
        // Puts the label 0.6 above the stack's centre and turns its plane level, parallel to the
        // board, so that the camera sees it from above.
        label.transform = glm::rotate(glm::translate(glm::mat4(1.0f), lifted + glm::vec3(0, 0.6f, 0)),
                                      glm::radians(-90.0f), glm::vec3(1, 0, 0));
        label.text = "WM";
        label.size = 0.5f;
        label.bold = true;
        label.align = TextAlign::Left;
        label.outlineWidth = 0.1f;
        frame.texts = {label};
        return frame;
    };
    GlRenderer& renderer = context->Renderer();
    Draw(frameWith({-2, 2, 3}, false));
    // The preview is absent, appears, stays while the stack moves on, and goes again. The damage
    // is thus tested with a mesh inserted at the front of the list, with one kept there and with
    // one removed.
    const std::pair<glm::vec3, bool> steps[] = {{{-1.7f, 2, 2.6f}, false},
                                                {{-1.2f, 2, 2.0f}, true},
                                                {{-1.0f, 2, 1.8f}, true},
                                                {{-0.8f, 2, 1.7f}, false}};
    for (const auto& [at, preview] : steps) {
        const Image partly = Draw(frameWith(at, preview));
        EXPECT_GT(renderer.Stats().redrawnPixels, 0);
        EXPECT_LT(renderer.Stats().redrawnPixels, FrameWidth * FrameHeight / 4) << "only around the stack";
        // Needed before the reference draw: the frame is the same as the last one, so otherwise
        // there would be nothing to redraw. This whole picture is also what the next step's
        // partial redraw starts from.
        renderer.ForgetLastFrame();
        const Image wholly = Draw(frameWith(at, preview));
        EXPECT_EQ(renderer.Stats().redrawnPixels, FrameWidth * FrameHeight);
        EXPECT_TRUE(partly.pixels == wholly.pixels) << "at " << at.x << ", " << at.z;
    }
}

// RGB only: the window has no alpha.
std::vector<glm::u8vec3> Rgb(const Image& image) {
    // Collects the pixels row by row from the top, so two pictures of the same size can be
    // compared with one ==.
    std::vector<glm::u8vec3> rgb;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) rgb.emplace_back(image.At(x, y));
    return rgb;
}

// The window shows the picture ReadPixels returns, after a whole frame and after one drawn again
// in part; the renderer's own resolve of the samples (desktop GL) and the driver's blit (GLES)
// give the same picture to the bit.
TEST_F(GlRender, TheWindowShowsTheResolvedPictureWithEitherResolve) {
    // The loop below makes a renderer for each of the two targets in this one context, including
    // the desktop target.
    if (context->Platform().Graphics() == GraphicsApi::GLES30) GTEST_SKIP() << "needs a desktop GL context";
    RenderFrame frame = TopDownFrame();
    MeshDrawItem tilted = Box({0.5f, 0, 0.5f}, {0.9f, 0.3f, 0.2f, 1});
    tilted.model = glm::rotate(tilted.model, glm::radians(30.0f), glm::vec3(0, 1, 0));  // slanted edges
    frame.meshes = {tilted};
    UiLayer layer;
    UiRect rounded = Rect({40, 600, 300, 120}, {0.1f, 0.8f, 0.3f, 1});
    rounded.cornerRadius = 30;
    layer.commands = {Rect({40, 40, 200, 120}, {0.1f, 0.4f, 0.9f, 1}), rounded};
    frame.uiLayers = {layer};
    RenderFrame moved = frame;
    // A shift of 20 pixels in one rectangle, small enough for the second frame to be drawn in
    // part.
    std::get<UiRect>(moved.uiLayers[0].commands[0]).rect.x = 60;

    std::vector<Image> pictures;
    for (ShaderTarget target : {ShaderTarget::DesktopGL33, ShaderTarget::GLES30}) {
        // The presenting option keeps its default here, unlike in DrawWithCache, because this test
        // reads the default framebuffer.
        GlRendererConfig config;
        config.target = target;
        std::string error;
        auto renderer = GlRenderer::Create(config, error);
        ASSERT_NE(renderer, nullptr) << error;
        // With a single sample per pixel there would be nothing to resolve and the test would
        // prove nothing.
        ASSERT_GT(renderer->MsaaSamples(), 1) << "the resolves are what this compares";
        renderer->Render(frame);
        EXPECT_TRUE(Rgb(renderer->ReadDefaultFramebuffer()) == Rgb(renderer->ReadPixels()));
        renderer->Render(moved);
        EXPECT_LT(renderer->Stats().redrawnPixels, FrameWidth * FrameHeight / 2) << "drawn again in part";
        const std::vector<glm::u8vec3> window = Rgb(renderer->ReadDefaultFramebuffer());
        // Keeps the picture after the partial redraw, so the comparison of the two targets covers
        // that path as well.
        pictures.push_back(renderer->ReadPixels());
        EXPECT_TRUE(window == Rgb(pictures.back()));
    }
    EXPECT_TRUE(pictures[0].pixels == pictures[1].pixels);
    // The box is centred half a unit right and half a unit up, and at 96 pixels a unit that is 48
    // pixels each way. This rules out two pictures that are equal because the box is missing from
    // both.
    EXPECT_GT(pictures[0].At(FrameWidth / 2 + 48, FrameHeight / 2 - 48).r, 150) << "the box is there";
}

// Linked programs are kept in the cache folder and come back from it; a file the driver refuses
// is compiled anew and replaced. The picture is the same either way.
TEST_F(GlRender, ProgramsComeBackFromTheirCacheAndARefusedFileIsReplaced) {
    RenderFrame frame = TopDownFrame();
    frame.meshes = {Box({0, 0, 0}, {0.2f, 0.7f, 0.3f, 1})};
    UiLayer layer;
    layer.commands = {Rect({40, 40, 200, 120}, {0.1f, 0.4f, 0.9f, 1}),
                      UiText::Plain({20, 700, 400, 60}, "Level 2", 40, {1, 1, 1, 1})};
    frame.uiLayers = {layer};
    // Drawn by the shared renderer, as the reference for the renderers that use the cache folder.
    const Image expected = Draw(frame);

    TempFolder cache;
    const ShaderTarget target = Target();
    // A second view of the same folder, which lets the test look up the files the renderer writes.
    const GlProgramCache programs(cache.path());
    if (!programs.Enabled()) GTEST_SKIP() << "the driver offers no program binary format";
    auto picture = [&] { return DrawWithCache(frame, cache.path()); };
    std::vector<std::filesystem::path> files;
    // Loads each program the target offers straight from the cache and notes its file. It stops at
    // the first one that fails, so `files` is complete only after it returned true.
    auto allComeBack = [&] {
        files.clear();
        for (auto program :
             {GlShaders::Program::Mesh, GlShaders::Program::Quad, GlShaders::Program::Resolve}) {
            if (!GlShaders::Available(target, program)) continue;
            const std::string vertex = GlShaders::Source(target, program, GlShaders::Stage::Vertex);
            const std::string fragment = GlShaders::Source(target, program, GlShaders::Stage::Fragment);
            // The file is found from the two shader sources, so they must be the same texts the
            // renderer compiles.
            files.push_back(programs.FileFor(vertex, fragment));
            const GLuint loaded = programs.Load(vertex, fragment);
            if (loaded == 0) return false;
            // The loaded program belongs to the caller and was needed just to show that loading
            // works.
            glDeleteProgram(loaded);
        }
        return true;
    };

    EXPECT_FALSE(allComeBack()) << "nothing is kept before the first renderer";
    EXPECT_TRUE(picture().pixels == expected.pixels) << "compiled";
    // Has to be an ASSERT: the steps below damage the files listed by this call, and after a
    // failure the list would be incomplete.
    ASSERT_TRUE(allComeBack()) << "each program is kept";
    EXPECT_TRUE(picture().pixels == expected.pixels) << "from the cache";

    for (std::size_t i = 0; i < files.size(); ++i) {
        // Opening for reading as well as writing keeps the file's contents; writing alone would
        // empty it. The stream closes at the end of each turn, so the bytes are on disk before the
        // file is cut below.
        std::ofstream damaged(files[i], std::ios::binary | std::ios::in | std::ios::out);
        damaged.seekp(static_cast<std::streamoff>(i == 0 ? 4 : 40));  // the magic, then the driver's bytes
        damaged.write("garbage!", 8);
    }
    // Cutting at 20 bytes also removes bytes written at offset 40, so a file damaged there is left
    // with a wrong length as its fault.
    std::filesystem::resize_file(files.back(), 20);  // and one cut short
    // Damaged files must cost no more than a new compile: the picture has to be right in the same
    // run that meets them.
    EXPECT_TRUE(picture().pixels == expected.pixels) << "compiled again";
    EXPECT_TRUE(allComeBack()) << "the damaged files were replaced";
}

// The icon atlas is drawn on the first start with a cache folder and read back on the next; a
// damaged file is drawn anew and replaced. The icons look the same every time.
TEST_F(GlRender, TheIconAtlasComesBackFromTheCacheAndADamagedFileIsReplaced) {
    RenderFrame frame = TopDownFrame();
    UiLayer layer;
    UiRect coin = Rect({40, 40, 200, 200}, {1, 1, 1, 1});
    coin.sprite = IconAtlas::Current().Get("coin");
    layer.commands = {coin};
    frame.uiLayers = {layer};
    const Image expected = Draw(frame);

    TempFolder cache;
    auto picture = [&] { return DrawWithCache(frame, cache.path()); };
    const auto file = IconAtlasCache::FileIn(cache.path());
    const IconAtlas& icons = IconAtlas::Current();
    // Reads the file afresh on each call, with the build identity and atlas size the test expects,
    // and gives an empty result when the file cannot be used.
    auto kept = [&] { return IconAtlasCache::Read(file, BuildIdentity(), icons.Width(), icons.Height()); };

    EXPECT_TRUE(picture().pixels == expected.pixels) << "drawn";
    const auto first = kept();
    // An ASSERT, because the next line reads through the result.
    ASSERT_TRUE(first) << "the atlas is kept";
    // Compares the stored pixels with a new drawing of the atlas, so it relies on the drawing
    // giving the same pixels each time.
    EXPECT_TRUE(first->atlas.pixels == icons.Draw().pixels);
    EXPECT_TRUE(picture().pixels == expected.pixels) << "from the cache";

    std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
    // Shows that the cut file is refused before a renderer runs, so the last check can succeed
    // only if the file was written again.
    EXPECT_FALSE(kept());
    EXPECT_TRUE(picture().pixels == expected.pixels) << "drawn again";
    EXPECT_TRUE(kept()) << "the damaged file was replaced";
}

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

// A frame of an orange panel with a caption, and a blue square as a decoration at `y`.
RenderFrame DecoratedFrame(float y, Rgba clear = Background) {
    // The square lies within the panel, which spans rows 40 to 539, so whatever it uncovers when
    // it moves must be panel colour. It goes into decorationLayers and not among the UI layers,
    // which is what lets it move without a change to the scene.
    RenderFrame frame;
    frame.camera.clearColor = clear;
    frame.camera.viewportSize = {FrameWidth, FrameHeight};
    UiLayer layer;
    layer.commands = {Rect({40, 40, 300, 500}, {0.9f, 0.5f, 0.1f, 1}),
                      UiText::Plain({20, 600, 400, 60}, "Keep going", 40, {1, 1, 1, 1})};
    frame.uiLayers = {layer};
    UiLayer decoration;
    decoration.commands = {Rect({100, y, 60, 60}, {0.1f, 0.4f, 0.9f, 1})};
    frame.decorationLayers = {decoration};
    return frame;
}

// Only the decoration moves: no scene is drawn, the change on screen is its old and new place, and
// the picture is the one a whole redraw gives.
TEST_F(GlRender, AMovingDecorationDrawsNoSceneAndChangesOnlyWhereItWasAndIs) {
    GlRenderer& renderer = context->Renderer();
    Draw(DecoratedFrame(100));
    const Image moved = Draw(DecoratedFrame(130));
    EXPECT_EQ(renderer.Stats().redrawnPixels, 0);
    // Kept as a copy, since the renderer's answer is replaced by the next frame. The point at row
    // 101 lies in the old place alone and the one at row 189 in the new place alone.
    const FrameDamage change = renderer.ScreenChange();
    ASSERT_FALSE(change.whole);
    EXPECT_TRUE(change.rect.Contains({130, 101}) && change.rect.Contains({130, 189})) << "old and new place";
    EXPECT_LT(change.rect.width * change.rect.height, FrameWidth * FrameHeight / 20.0f);
    Draw(DecoratedFrame(130));
    EXPECT_TRUE(renderer.ScreenChange().Nothing()) << "the same frame again changes nothing";

    // Changing the clear colour and back forces the second of these frames to be drawn whole,
    // which gives the reference for `moved`.
    Draw(DecoratedFrame(130, {0, 0, 0, 1}));
    const Image wholly = Draw(DecoratedFrame(130));
    EXPECT_TRUE(renderer.ScreenChange().whole);
    EXPECT_TRUE(moved.pixels == wholly.pixels);
    EXPECT_TRUE(Near(moved.At(120, 150), {0.1f, 0.4f, 0.9f, 1})) << "the square in its new place";
    EXPECT_TRUE(Near(moved.At(120, 105), {0.9f, 0.5f, 0.1f, 1})) << "its old place shows the panel";
}

// Decorations lie over everything: canvases of any sort order and meshes nearer the camera.
TEST_F(GlRender, DecorationsDrawOverLaterCanvasesAndNearerMeshes) {
    RenderFrame frame = DecoratedFrame(100);
    UiLayer above;
    // Sorted above the panel, and it surrounds the square by 10 pixels on each side. The point
    // (95, 95) therefore shows this canvas and (130, 130) the decoration over it.
    above.sortOrder = 10;
    above.commands = {Rect({90, 90, 80, 80}, {0.2f, 0.8f, 0.2f, 1})};
    frame.uiLayers.push_back(above);
    const Image image = Draw(frame);
    EXPECT_TRUE(Near(image.At(130, 130), {0.1f, 0.4f, 0.9f, 1}));
    EXPECT_TRUE(Near(image.At(95, 95), {0.2f, 0.8f, 0.2f, 1})) << "the canvas around it";

    RenderFrame world = TopDownFrame();
    // At y = 2 the box is nearer the camera at y = 20 than the sprite at y = 0, so a depth test
    // against the scene would hide the sprite.
    world.meshes = {Box({0, 2, 0}, {0.8f, 0.1f, 0.1f, 1})};  // between the camera and the sprite
    SpriteDrawItem hand;
    hand.transform = glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, 0));
    hand.tint = {0.1f, 0.4f, 0.9f, 1};
    hand.billboard = true;
    world.decorationSprites = {hand};
    const Image behind = Draw(world);
    EXPECT_TRUE(Near(behind.At(FrameWidth / 2, FrameHeight / 2), {0.1f, 0.4f, 0.9f, 1}))
        << "not hidden by the wall";
}

// Shown in parts, the default framebuffer ends up with the picture a whole frame gives: what a
// decoration leaves behind is drawn over.
TEST_F(GlRender, WhatIsPresentedInPartsEqualsTheWholePicture) {
    // A renderer of its own that also draws to the default framebuffer, so its settings do not
    // reach the shared one.
    GlRendererConfig config;
    config.target = Target();
    std::string error;
    auto presenting = GlRenderer::Create(config, error);
    ASSERT_TRUE(presenting) << error;
    // The first frame is drawn with the target declared not kept. For the later frames it is
    // declared kept, so they may draw the changed part and rely on the rest still being there.
    presenting->SetTargetKept(false);
    presenting->Render(DecoratedFrame(100));
    // The steps grow from 30 to 70 pixels. The first places overlap, while the last ones, rows 170
    // to 229 and 240 to 299, are apart, so uncovered panel has to be restored in both situations.
    for (float y : {130.0f, 170.0f, 240.0f}) {
        presenting->SetTargetKept(true);
        presenting->Render(DecoratedFrame(y));
        ASSERT_FALSE(presenting->ScreenChange().whole);
    }
    const Image shown = presenting->ReadDefaultFramebuffer();
    const Image picture = presenting->ReadPixels();
    ASSERT_EQ(shown.pixels.size(), picture.pixels.size());
    // Edge pixels of a blend may round one step apart between the window's format and a texture's.
    int differing = 0;
    for (int y = 0; y < FrameHeight; ++y)
        for (int x = 0; x < FrameWidth; ++x) {
            // Alpha is dropped and the values are made signed, so that the difference below can be
            // negative before its absolute value is taken. A difference of exactly one step
            // passes.
            const glm::ivec3 a(shown.At(x, y)), b(picture.At(x, y));
            if (glm::any(glm::greaterThan(glm::abs(a - b), glm::ivec3(1)))) ++differing;
        }
    EXPECT_EQ(differing, 0);
    EXPECT_TRUE(Near(shown.At(120, 250), {0.1f, 0.4f, 0.9f, 1}));
    // Row 110 was covered by the first frame's square and by none of the later ones.
    EXPECT_TRUE(Near(shown.At(120, 110), {0.9f, 0.5f, 0.1f, 1})) << "no trail where it was";
}

}  // namespace
}  // namespace Engine
