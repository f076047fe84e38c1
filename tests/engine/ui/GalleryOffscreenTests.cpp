// The gallery end to end on the real renderer (SDL's offscreen driver): a button click, typing into
// an integer field, a toggle, a dropdown pick and scrolling, all through injected platform events,
// checked on the widgets' events and on pixels of the rendered frames. Skips where GL is missing.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/ImageIO.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiGallery.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiTheme.h"
#include "tests/engine/ui/UiGlContext.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace Engine;
using namespace Engine::UI;

namespace {

using Frame = Engine::Image;  // a read-back frame, not the UI widget

int Distance(glm::u8vec4 pixel, Rgba colour) {
    glm::ivec3 want(glm::round(glm::vec3(colour) * 255.0f));
    glm::ivec3 d = glm::abs(glm::ivec3(pixel) - want);
    return std::max(d.x, std::max(d.y, d.z));
}

class GalleryOffscreenTest : public UI::Testing::UiFixture {
protected:
    Engine::Testing::UiGlContext* gl = nullptr;
    UiGallery g;
    const UiTheme& theme = UiTheme::Current();

    void SetUp() override {
        gl = Engine::Testing::UiGlContext::Get();
        if (!gl) GTEST_SKIP() << Engine::Testing::UiGlContext::SkipReason();
        g = BuildUiGallery();
        world.Step();
        world.Step();
    }

    Frame Render(const std::string& shotName = "") {
        RenderFrame frame;
        frame.camera.viewportSize = {Screen::width, Screen::height};
        UiRenderer::Collect(world, frame);
        gl->Renderer().Render(frame);
        Frame image = gl->Renderer().ReadPixels();
        if (!shotName.empty()) {
            std::string path = (std::filesystem::path(::testing::TempDir()) / shotName).string();
            EXPECT_EQ(WritePng(path, image), "");
            std::cout << "[ shot     ] " << path << "\n";
        }
        return image;
    }
    // The pixel under a UI point (UI space is y up; images are y down).
    static glm::u8vec4 At(const Frame& image, glm::vec2 ui) {
        return image.At(static_cast<int>(ui.x), image.height - 1 - static_cast<int>(ui.y));
    }

    // Drags the page so the widget's centre ends near the middle of the screen (or as near as the
    // end of the page allows) and checks it is in view. The first move
    // only starts the drag; the view follows the finger from there. Holding still at the end
    // leaves no flick.
    void ScrollIntoView(const Component* widget) {
        float shift = 480 - CentreOf(widget).y;
        glm::vec2 direction{0, shift > 0 ? 1.0f : -1.0f};
        glm::vec2 from{40, shift > 0 ? 200.0f : 760.0f};
        glm::vec2 start = from + direction * (events->pixelDragThreshold + 1);
        Press(from);
        MoveTo(start);
        for (int i = 1; i <= 12; ++i) MoveTo(start + direction * std::abs(shift) * (i / 12.0f));
        glm::vec2 to = start + direction * std::abs(shift);
        for (int i = 0; i < 40; ++i) MoveTo(to);
        Release(to);
        world.RunFor(1.5f);
        float y = CentreOf(widget).y;
        ASSERT_TRUE(y > 150 && y < 700) << "centre at " << y;
    }
};

TEST_F(GalleryOffscreenTest, TheFirstScreenShowsTheHeaderAndTheButtons) {
    Frame image = Render("ui-gallery-540x960.png");
    ASSERT_EQ(image.width, 540);
    EXPECT_LT(Distance(At(image, {270, 950}), theme.header), 24) << "the header bar along the top";
    glm::vec2 play = CentreOf(g.playButton.Get());
    Rgba faceMiddle = (theme.primary.face.top + theme.primary.face.bottom) * 0.5f;
    EXPECT_LT(Distance(At(image, play + glm::vec2(-80, 0)), faceMiddle), 24)
        << "the orange face beside the label";
    int white = 0;  // the bold white label across the button's middle
    for (int x = -40; x <= 40; ++x)
        if (Distance(At(image, play + glm::vec2(x, 0)), {1, 1, 1, 1}) < 30) ++white;
    EXPECT_GT(white, 8);
}

TEST_F(GalleryOffscreenTest, ClickingAButtonShowsThePressAndRaisesOnClick) {
    int clicks = 0;
    g.playButton->onClick.AddListener([&] { ++clicks; });
    glm::vec2 play = CentreOf(g.playButton.Get());
    glm::vec2 face = play + glm::vec2(-80, 0);
    glm::u8vec4 normal = At(Render(), face);
    Press(play);
    glm::u8vec4 pressed = At(Render(), face);
    EXPECT_LT(pressed.g + 10, normal.g) << "the pressed button is tinted darker";
    Release(play);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(g.status->text, "Play clicked");
    EXPECT_EQ(At(Render(), face), normal);

    Click(CentreOf(g.lockedButton.Get()));
    EXPECT_EQ(g.status->text, "Play clicked") << "a locked button raises nothing";
}

TEST_F(GalleryOffscreenTest, DraggingScrollsThePageWithTheFingerAndFlicksOn) {
    glm::vec2 play = CentreOf(g.playButton.Get());
    glm::vec2 from{270, 300};
    Press(from);
    for (int i = 1; i <= 10; ++i) MoveTo(from + glm::vec2(0, 30.0f * i));
    // The page follows the finger from where the drag began: the first 30 px step.
    EXPECT_NEAR(CentreOf(g.playButton.Get()).y - play.y, 300 - 30, 0.5f);
    Release(from + glm::vec2(0, 300));
    world.RunFor(1.0f);
    EXPECT_GT(CentreOf(g.playButton.Get()).y - play.y, 320) << "the flick carries on after the release";
    Frame image = Render("ui-gallery-scrolled-540x960.png");
    EXPECT_GT(Distance(At(image, play + glm::vec2(-80, 0)), theme.primary.face.top), 40)
        << "the button is no longer where it was";
}

TEST_F(GalleryOffscreenTest, TypingIntoTheIntegerFieldKeepsOnlyDigits) {
    InputField* field = g.mergeCountField.Get();
    ScrollIntoView(field);
    std::vector<std::string> ended;
    field->onEndEdit.AddListener([&](const std::string& t) { ended.push_back(t); });
    Click(CentreOf(field));
    ASSERT_TRUE(field->isFocused());
    Type("12a3");
    EXPECT_EQ(field->text(), "123");

    // The caret is drawn after the last digit, in the accent colour.
    Frame image = Render("ui-gallery-typing-540x960.png");
    auto corners = field->textComponent->rectTransform()->GetWorldCorners();
    float caretX = corners[0].x + field->CharacterX(3) * (corners[2].x - corners[0].x) /
                                      field->textComponent->rectTransform()->rect().width;
    glm::vec2 caret{std::round(caretX), CentreOf(field).y};
    int best = 255;
    for (int dx = -1; dx <= 1; ++dx)
        best = std::min(best, Distance(At(image, caret + glm::vec2(dx, 0)), theme.accent));
    EXPECT_LT(best, 60);

    PressKey(Engine::Key::Return);
    EXPECT_EQ(ended, (std::vector<std::string>{"123"}));
    EXPECT_EQ(g.status->text, "Entered \"123\"");
}

TEST_F(GalleryOffscreenTest, ClickingTheSoundToggleSwitchesItOff) {
    Toggle* sound = g.soundToggle.Get();
    ScrollIntoView(sound);
    Graphic* check = sound->graphic.Get();
    glm::vec2 box = CentreOf(check);
    EXPECT_LT(Distance(At(Render(), box + glm::vec2(0, 14)), theme.accent), 40) << "on: the filled box shows";
    Click(CentreOf(sound));
    EXPECT_FALSE(sound->isOn());
    EXPECT_EQ(g.status->text, "Sound off");
    EXPECT_LT(Distance(At(Render(), box + glm::vec2(0, 14)), theme.field), 16) << "off: the empty box shows";
}

TEST_F(GalleryOffscreenTest, PickingADropdownEntry) {
    Dropdown* dropdown = g.sortDropdown.Get();
    ScrollIntoView(dropdown);
    glm::u8vec4 before = At(Render(), {20, 20});
    Click(CentreOf(dropdown));
    ASSERT_TRUE(dropdown->IsExpanded());
    world.Step();
    Frame open = Render("ui-gallery-dropdown-540x960.png");
    EXPECT_LT(At(open, {20, 20}).b, before.b) << "the screen behind the open list is dimmed";
    auto items = dropdown->ListItems();
    ASSERT_EQ(items.size(), 4u);
    EXPECT_LT(Distance(At(open, CentreOf(items[2]) + glm::vec2(100, 0)), theme.card), 12)
        << "the list is drawn on top";
    Click(CentreOf(items[2]));
    world.Step();
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_EQ(g.status->text, "Sorted ByTypeAsc");
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(At(Render(), {20, 20}), before);
}

TEST_F(GalleryOffscreenTest, TheFullSizeScreenLaysOutTheSamePage) {
    SetScreenSize(1080, 1920);
    world.Step();
    Frame image = Render("ui-gallery-1080x1920.png");
    ASSERT_EQ(image.width, 1080);
    glm::vec2 play = CentreOf(g.playButton.Get());
    EXPECT_NEAR(play.x, 2 * 148, 30) << "the reference layout at scale 1";
    EXPECT_GE(g.playButton->rectTransform()->GetWorldCorners()[2].y -
                  g.playButton->rectTransform()->GetWorldCorners()[0].y,
              theme.touchTarget)
        << "buttons keep a touch-sized height";
    Rgba faceMiddle = (theme.primary.face.top + theme.primary.face.bottom) * 0.5f;
    EXPECT_LT(Distance(At(image, play + glm::vec2(-160, 0)), faceMiddle), 24);
}

}  // namespace
