// Canvas scaling to the screen and canvas group inheritance: what the groups above an element
// add up to decides how it is drawn, whether it is hit and whether its widgets respond.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiRenderer.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace Engine;
using namespace Engine::UI;

namespace {

// One row of the scaling table below. The rows are filled by position, so the order of the fields
// must match them, and name becomes part of the test's name, so it has to be unique and made of
// letters and digits.
struct ScaleCase {
    const char* name;
    glm::vec2 screen;
    ScreenMatchMode mode;
    float match;
    float expected;
};

class CanvasScalerCases : public ::testing::TestWithParam<ScaleCase> {};

// With the 1080 x 1920 reference, the 1536 x 2048 tablet has a width ratio of 1.42222 and a height
// ratio of 1.06667. Expand takes the smaller so the whole layout fits, Shrink the larger. A match
// of 3 counts as 1, which leaves the height ratio 1920 / 1920 = 1.
TEST_P(CanvasScalerCases, ScaleFactorForTheScreen) {
    const ScaleCase& c = GetParam();
    World world;
    auto* scaler = world.CreateGameObject("Canvas")->AddComponent<CanvasScaler>();
    scaler->referenceResolution = {1080, 1920};
    scaler->screenMatchMode = c.mode;
    scaler->matchWidthOrHeight = c.match;
    // The tolerance covers expected values that are rounded to five decimals, such as 1.41421.
    EXPECT_NEAR(scaler->ScaleFactorFor(c.screen), c.expected, 1e-4f);
}

// A 2160 x 1920 screen is twice the reference width at the reference height: matching halfway
// blends the two in log space, giving the square root of two rather than the mean 1.5.
INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasScalerCases,
    ::testing::Values(
        ScaleCase{"HalfSizeByWidth", {540, 960}, ScreenMatchMode::MatchWidthOrHeight, 0, 0.5f},
        ScaleCase{"TallPhoneByWidth", {1080, 2340}, ScreenMatchMode::MatchWidthOrHeight, 0, 1.0f},
        ScaleCase{"TallPhoneByHeight", {1080, 2340}, ScreenMatchMode::MatchWidthOrHeight, 1, 1.21875f},
        ScaleCase{"WideBlendedHalfway", {2160, 1920}, ScreenMatchMode::MatchWidthOrHeight, 0.5f, 1.41421f},
        ScaleCase{"MatchAboveOneClamps", {2160, 1920}, ScreenMatchMode::MatchWidthOrHeight, 3, 1.0f},
        ScaleCase{"TabletExpandFitsHeight", {1536, 2048}, ScreenMatchMode::Expand, 0, 1.06667f},
        ScaleCase{"TabletShrinkFillsWidth", {1536, 2048}, ScreenMatchMode::Shrink, 0, 1.42222f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CanvasScalerTest, ConstantPixelSizeIgnoresTheScreen) {
    World world;
    auto* scaler = world.CreateGameObject("Canvas")->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ConstantPixelSize;
    scaler->scaleFactor = 2;
    EXPECT_EQ(scaler->ScaleFactorFor({540, 960}), 2.0f);
    EXPECT_EQ(scaler->ScaleFactorFor({1080, 1920}), 2.0f);
}

// Three nested images with groups on the outer two. The inner one has no group, so whatever it
// resolves to comes from above. The member initialisers run in declaration order, so a parent has
// to stay declared before its children.
class CanvasGroupTest : public Testing::UiFixture {
protected:
    Canvas* canvas = PlainCanvas();
    Image* outer = Box(canvas->transform(), "Outer", {0, 0, 540, 960});
    Image* middle = Box(outer->transform(), "Middle", {0, 0, 540, 960});
    Image* inner = Box(middle->transform(), "Inner", {100, 100, 200, 200});
    CanvasGroup* outerGroup = outer->gameObject()->AddComponent<CanvasGroup>();
    CanvasGroup* innerGroup = middle->gameObject()->AddComponent<CanvasGroup>();

    // Collects a new frame and reads the alpha of the image's rectangle from the first layer. The
    // position in the list stands for the draw order, parent before child, with one command per
    // box. Another graphic drawn ahead of these would shift the indices.
    float DrawnAlphaOf(const Image* image) {
        RenderFrame frame;
        UiRenderer::Collect(world, frame);
        size_t index = 0;
        for (const Image* i : {outer, middle, inner}) {
            if (i == image) break;
            ++index;
        }
        return std::get<UiRect>(frame.uiLayers.at(0).commands.at(index)).alpha;
    }
};

TEST_F(CanvasGroupTest, AlphaMultipliesDownTheTree) {
    // 0.5 x 0.5 gives 0.25 for the inner image, while the outer one sees its own 0.5 alone.
    outerGroup->alpha = 0.5f;
    innerGroup->alpha = 0.5f;
    EXPECT_FLOAT_EQ(CanvasGroup::Resolve(inner->gameObject()).alpha, 0.25f);
    EXPECT_FLOAT_EQ(DrawnAlphaOf(outer), 0.5f);
    EXPECT_FLOAT_EQ(DrawnAlphaOf(inner), 0.25f);
    innerGroup->ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(DrawnAlphaOf(inner), 0.5f) << "a group that ignores its parents starts afresh";
}

// The button sits two levels below the group that is switched off, and the group in between stays
// interactable: one group that is off is enough.
TEST_F(CanvasGroupTest, InteractableOffAboveDisablesTheWidgetsBelow) {
    auto* button = inner->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    outerGroup->interactable = false;
    EXPECT_FALSE(button->IsInteractable());
    Click({200, 200});
    EXPECT_EQ(clicks, 0);
    outerGroup->interactable = true;
    EXPECT_TRUE(button->IsInteractable());
    Click({200, 200});
    EXPECT_EQ(clicks, 1);
}

TEST_F(CanvasGroupTest, RaysPassThroughAGroupThatDoesNotBlockThem) {
    Image* behind = Box(canvas->transform(), "Behind", {0, 0, 540, 960});
    // Created last, this box would cover the others. As first sibling it lies beneath them, so it
    // is reached once they let the ray through.
    behind->transform()->SetAsFirstSibling();
    EXPECT_TRUE(events->RaycastAll({200, 200}).front().gameObject.Is(inner->gameObject()));
    outerGroup->blocksRaycasts = false;
    auto hits = events->RaycastAll({200, 200});
    // Fatal on a mismatch, because front() on an empty list is undefined.
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_TRUE(hits.front().gameObject.Is(behind->gameObject()))
        << "everything under the group lets rays through";
    EXPECT_FLOAT_EQ(CanvasGroup::Resolve(inner->gameObject()).alpha, 1.0f) << "blocking is not fading";
}

}  // namespace
