// Camera framing for a level, the merge and bomb shakes and their return to the framed pose, and
// the point-set fitter.
#include "engine/platform/Screen.h"
#include "game/gui/HudLayout.h"
#include "game/visuals/AutoScaleOrthoSize.h"
#include "tests/game/move/MoveFixture.h"

namespace Stackfold::Testing {
namespace {

class CameraTest : public MoveFixture {
protected:
    // Builds the JSON of a grid with a single row: `Columns(3)` gives [["0","0","0"]]. A comma
    // goes before each cell but the first, as JSON allows none at the end.
    static std::string Columns(int count) {
        std::string row = "[";
        for (int x = 0; x < count; ++x) row += std::string(x ? "," : "") + "\"0\"";
        return "[" + row + "]]";
    }
    // Compares with the pose last stored by `Frame()`. A quaternion and its negative are the same
    // rotation, so the absolute dot product is what must be near 1.
    void ExpectFramedPose() const {
        Engine::Transform* cam = camera->transform();
        EXPECT_NEAR(glm::length(cam->position() - framedPosition), 0.0f, 1e-4f);
        EXPECT_NEAR(glm::abs(glm::dot(cam->rotation(), framedRotation)), 1.0f, 1e-5f);
    }
    // Stores the camera's present pose as the reference for `ExpectFramedPose()`. Call it while
    // the camera stands at rest; called in the middle of a shake it would store the shaken pose.
    void Frame() {
        framedPosition = camera->transform()->position();
        framedRotation = camera->transform()->rotation();
    }
    glm::vec3 framedPosition{0.0f};
    glm::quat framedRotation{1, 0, 0, 0};

    // Every tile's corners on the floor and the top of a six-block stack on it, and the dock's slots,
    // inside the free part of the screen; answers the share of the part's width and height they span.
    glm::vec2 ExpectFramedInside(const glm::vec4& area) const {
        const float stackTop = 6 * gameplay.GrowThresholds.y;
        // The bounds start inside out, so the first point replaces both of them.
        glm::vec2 low(1e9f), high(-1e9f);
        // `area` holds the lower limits in x and y and the upper limits in z and w, in pixels.
        // Half a pixel of tolerance absorbs rounding. Each point tested also widens the bounds
        // used for the returned share.
        auto expectInside = [&](const glm::vec3& p, const std::string& what) {
            const glm::vec2 at = ScreenOf(p);
            EXPECT_GE(at.x, area.x - 0.5f) << what;
            EXPECT_LE(at.x, area.z + 0.5f) << what;
            EXPECT_GE(at.y, area.y - 0.5f) << what;
            EXPECT_LE(at.y, area.w + 0.5f) << what;
            low = glm::min(low, at);
            high = glm::max(high, at);
        };
        // Eight points for each node: four corners just inside a tile one unit wide, each at floor
        // height and at the top of the stack. Both heights are needed because a tilted view moves
        // the top to another place on the screen than the floor.
        for (GridNode* node : grid->Nodes())
            for (float dx : {-0.47f, 0.47f})
                for (float dz : {-0.47f, 0.47f})
                    for (float dy : {0.0f, stackTop})
                        expectInside(node->Position + glm::vec3(dx, dy, dz),
                                     "node " + std::to_string(node->X) + "," + std::to_string(node->Y));
        for (StackHolder* holder : stacks->StackHolders)
            for (float dx : {-0.5f, 0.5f})
                for (float dz : {-0.5f, 0.5f})
                    expectInside(holder->transform()->position() + glm::vec3(dx, 0, dz), "a dock slot");
        // For example, points from 120 to 480 in an area from 100 to 500 span 360 of 400 pixels, a
        // share of 0.9.
        return {(high.x - low.x) / (area.z - area.x), (high.y - low.y) / (area.w - area.y)};
    }
};

// --- framing: the board and the dock fill the part that the HUD, the banner and the boosters leave

struct FrameCase {
    const char* name;
    int columns, rows;
    int width, height;
    Engine::PixelRect safeArea;
    bool banner;
};
// GoogleTest finds this overload by the argument's type and prints the case's name in its messages
// instead of the raw bytes.
void PrintTo(const FrameCase& c, std::ostream* os) {
    *os << c.name;
}

class CameraFrameTest : public CameraTest, public ::testing::WithParamInterface<FrameCase> {
protected:
    // The screen is shared by the whole process, so each case puts the size back for the tests
    // that run after it.
    void TearDown() override { Engine::Screen::Set(540, 960, {0, 0, 540, 960}); }
    // Repeats one row to make a full grid. `Columns(2)` is [["0","0"]]; cutting its first and last
    // character leaves the bare row ["0","0"], and two such rows give [["0","0"],["0","0"]].
    static std::string Board(int columns, int rows) {
        const std::string row = Columns(columns).substr(1, Columns(columns).size() - 2);
        std::string board = "[";
        for (int y = 0; y < rows; ++y) board += (y ? "," : "") + row;
        return board + "]";
    }
};

TEST_P(CameraFrameTest, TheBoardAndTheDockFitTheFreePartAndFillIt) {
    const FrameCase& c = GetParam();
    Engine::Screen::Set(c.width, c.height, c.safeArea);
    // The game's own dock place; level 3 has a tutorial step, level 7 none.
    Build(R"({"StackSpawnOffset": [0, 0, -5.6], "TutorialData": [{"Key": 3, "Value": "Bomb"}]})");
    cameraManager->FreeArea = HudLayout::FreeArea;
    levels.level = std::make_unique<LevelSO>(LevelSO::FromJsonText(LevelJson(Board(c.columns, c.rows))));
    grid->CreateGrid(*levels.level);
    cameraManager->ScaleCamera(*levels.level, c.banner ? 3 : 7);

    // The expected area comes from the same function the camera was given. The test therefore
    // checks that the board fits and fills that area, not whether the layout itself is right. The
    // banner flag must agree with the level number passed to `ScaleCamera` above.
    const glm::vec4 area = HudLayout::FreeArea(glm::vec2(c.width, c.height), c.safeArea, c.banner);
    const glm::vec2 used = ExpectFramedInside(area);
    // Filled whatever the board's size: across all the part's width or up all its height, bar the margins.
    EXPECT_GT(std::max(used.x, used.y), 0.85f) << used.x << " " << used.y;
    // The background keeps covering the view, and the shakes come back to this pose.
    EXPECT_EQ(cameraManager->BackgroundTR->localScale(), glm::vec3(camera->orthographicSize));
    EXPECT_NEAR(glm::length(cameraManager->FramedPosition() - camera->transform()->position()), 0.0f, 1e-5f);
}

// A phone turned mid-level: the next frame frames the board again in the new free part, clear of
// the HUD and of the new safe area's notch.
TEST_F(CameraTest, ATurnedScreenFramesTheBoardAgain) {
    Engine::Screen::Set(1080, 2400, {0, 110, 1080, 2230});
    Build(R"({"StackSpawnOffset": [0, 0, -5.6], "TutorialData": [{"Key": 3, "Value": "Bomb"}]})");
    cameraManager->FreeArea = HudLayout::FreeArea;
    LoadLevel(LevelJson("[[\"0\",\"0\",\"0\",\"0\",\"0\"],[\"0\",\"0\",\"0\",\"0\",\"0\"]]"));
    cameraManager->ScaleCamera(*levels.level, 3);
    const Engine::PixelRect turned{110, 0, 2120, 1030};
    Engine::Screen::Set(2400, 1080, turned);
    // Nothing calls `ScaleCamera` after the turn; a single frame has to be enough for the camera
    // to notice the new screen and fit the board to it.
    world.Step();
    const glm::vec4 area = HudLayout::FreeArea(glm::vec2(2400, 1080), turned, true);
    const glm::vec2 used = ExpectFramedInside(area);
    EXPECT_GT(std::max(used.x, used.y), 0.85f) << used.x << " " << used.y;
    // This fixture does not reset the screen by itself, unlike `CameraFrameTest`. The checks above
    // use EXPECT, which does not leave the test, so this line runs even when one of them fails.
    Engine::Screen::Set(540, 960, {0, 0, 540, 960});
}

constexpr Engine::PixelRect Full540{0, 0, 540, 960};
constexpr Engine::PixelRect FullTall{0, 0, 1080, 2400};
// A notch above and a home bar below.
constexpr Engine::PixelRect NotchedTall{0, 110, 1080, 2230};

INSTANTIATE_TEST_SUITE_P(
    Shapes, CameraFrameTest,
    ::testing::Values(FrameCase{"Small540", 5, 5, 540, 960, Full540, false},
                      FrameCase{"SmallWithBanner540", 5, 5, 540, 960, Full540, true},
                      FrameCase{"SevenBySevenWithBanner540", 7, 7, 540, 960, Full540, true},
                      FrameCase{"EightByEightWithBanner540", 8, 8, 540, 960, Full540, true},
                      FrameCase{"WideFlat540", 8, 3, 540, 960, Full540, false},
                      FrameCase{"SevenBySevenWithBannerTall", 7, 7, 1080, 2400, FullTall, true},
                      FrameCase{"EightByEightTall", 8, 8, 1080, 2400, FullTall, false},
                      FrameCase{"SevenByEightWithBannerNotched", 7, 8, 1080, 2400, NotchedTall, true},
                      FrameCase{"TabletWithBanner", 6, 8, 1536, 2048, {0, 0, 1536, 2048}, true},
                      // Sideways: the board beside the screens' column, a notch on the left.
                      FrameCase{"SidewaysSmall", 5, 5, 2532, 1170, {141, 0, 2250, 1107}, false},
                      FrameCase{"SidewaysEightByEightWithBanner", 8, 8, 1688, 780, {0, 0, 1688, 780}, true},
                      FrameCase{"SidewaysWideFlat", 8, 3, 2400, 1080, {110, 0, 2180, 1030}, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct ShakeCase {
    int nodeCount;
    float strength;  // 0: no shake
};
void PrintTo(const ShakeCase& c, std::ostream* os) {
    *os << c.nodeCount << " nodes";
}

class MergeShakeTest : public CameraTest, public ::testing::WithParamInterface<ShakeCase> {};

// Strength runs in a straight line from 0.5 at 10 nodes to 1.5 at 20: 11 nodes give 0.5 + 1/10 =
// 0.6, and 15 give 1.0. Exactly 10 nodes still give 0, not 0.5, and 40 nodes stay at 1.5.
TEST_P(MergeShakeTest, LargerMergesShakeHarderUpToTheStrongest) {
    Build(R"({"minMergeShake": 10, "maxMergeShake": 20, "CameraShakePower": [0.5, 1.5]})");
    EXPECT_NEAR(cameraManager->MergeShakeStrength(GetParam().nodeCount), GetParam().strength, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Strengths, MergeShakeTest,
                         ::testing::Values(ShakeCase{3, 0.0f}, ShakeCase{10, 0.0f}, ShakeCase{11, 0.6f},
                                           ShakeCase{15, 1.0f}, ShakeCase{20, 1.5f}, ShakeCase{40, 1.5f}));

TEST_F(CameraTest, AMergeAtTheThresholdLeavesTheCameraStill) {
    Build(R"({"minMergeShake": 10, "maxMergeShake": 20})");
    LoadLevel(LevelJson(Columns(5)));
    Frame();
    bus.Fire(Signals::MergeStart(MatColor::Blue, 10, glm::vec3(0)));
    // The large merge below is checked for movement after the same 0.1 seconds, so a shake started
    // here by mistake would be under way by now.
    world.RunFor(0.1f);
    ExpectFramedPose();
}

TEST_F(CameraTest, ALargeMergeShakesAndReturnsToTheFramedPose) {
    Build(R"({"minMergeShake": 10, "maxMergeShake": 20, "CameraShakePower": [0.5, 1.5]})");
    LoadLevel(LevelJson(Columns(5)));
    Frame();
    // Fifteen nodes lie between the two limits, so the shake has a strength of 1.0. It is started
    // through the signal, which also tests that the camera manager listens for merges.
    bus.Fire(Signals::MergeStart(MatColor::Blue, 15, glm::vec3(0)));
    world.RunFor(0.1f);
    EXPECT_GT(glm::length(camera->transform()->position() - framedPosition), 1e-3f);
    world.RunFor(0.4f);
    ExpectFramedPose();
}

// The second shake starts 0.12 seconds after the first and the third 0.2 seconds after the second.
// If a shake took the displaced camera for its rest pose, the error would remain at the end.
TEST_F(CameraTest, OverlappingShakesStillEndAtTheFramedPose) {
    Build();
    LoadLevel(LevelJson(Columns(5)));
    Frame();
    cameraManager->CameraShake(1.0f);
    world.RunFor(0.12f);
    cameraManager->CameraShake(gameplay.BombCameraShakePower);
    world.RunFor(0.2f);
    cameraManager->CameraShake(0.5f);
    world.RunFor(0.6f);
    ExpectFramedPose();
}

// Retry within a shake frames the next level while the camera is still off its rest pose; the
// rest pose must stay the framed one, so the current shake and every later one end there.
struct ReframeCase {
    const char* name;
    float into;  // seconds into the shake when the level is framed again
};
void PrintTo(const ReframeCase& c, std::ostream* os) {
    *os << c.name;
}

class ReframeDuringShakeTest : public CameraTest, public ::testing::WithParamInterface<ReframeCase> {};

INSTANTIATE_TEST_SUITE_P(Moments, ReframeDuringShakeTest,
                         ::testing::Values(ReframeCase{"EarlyInTheShake", 0.05f},
                                           ReframeCase{"LateInTheShake", 0.2f}));

TEST_P(ReframeDuringShakeTest, TheRestPoseKeepsNoShakeOffset) {
    Build();
    LoadLevel(LevelJson(Columns(5)));
    Frame();
    cameraManager->CameraShake(gameplay.BombCameraShakePower);
    world.RunFor(GetParam().into);
    Engine::Transform* cam = camera->transform();
    // Makes sure the case tests what it is meant to: the camera must still be displaced when the
    // next level is framed. Either the position or the rotation is enough, since a shake can pass
    // through one of them at rest.
    ASSERT_TRUE(glm::length(cam->position() - framedPosition) > 1e-5f ||
                glm::abs(glm::dot(cam->rotation(), framedRotation)) < 1.0f - 1e-7f)
        << "still off the rest pose";

    // Going from five to eight columns in one row leaves the rest position where it was, so the
    // pose stored before the shake is still the reference. Any shake offset taken into the rest
    // position would show as a difference here.
    LoadLevel(LevelJson(Columns(8)));
    EXPECT_NEAR(glm::length(cameraManager->FramedPosition() - framedPosition), 0.0f, 1e-4f);
    world.RunFor(0.5f);
    ExpectFramedPose();

    // A later shake returns to the stored rest pose, so it would reveal an error that the first
    // shake's end had hidden.
    cameraManager->CameraShake(1.0f);
    world.RunFor(0.5f);
    ExpectFramedPose();
}

TEST_F(CameraTest, AShakeStillRunningWhenTheNextLevelIsFramedEndsAtTheNewPose) {
    Build();
    LoadLevel(LevelJson(Columns(3)));
    cameraManager->CameraShake(gameplay.BombCameraShakePower);
    world.RunFor(0.1f);
    LoadLevel(LevelJson(R"([["0","0","0","0","0","0","0","0"],["0","0","0","0","0","0","0","0"],
                            ["0","0","0","0","0","0","0","0"],["0","0","0","0","0","0","0","0"],
                            ["0","0","0","0","0","0","0","0"],["0","0","0","0","0","0","0","0"]])"));
    // Read straight after loading, with no frame in between. The next check holds only if framing
    // puts the camera at its new rest position at once, although the shake from the old level has
    // not ended.
    Frame();
    EXPECT_NEAR(glm::length(framedPosition - cameraManager->FramedPosition()), 0.0f, 1e-4f);
    world.RunFor(0.6f);
    ExpectFramedPose();
}

// No level is loaded, so nothing has framed the camera yet; the pose it has in the built scene
// must serve as the rest pose.
TEST_F(CameraTest, AShakeBeforeAnyLevelReturnsToTheScenePose) {
    Build();
    Frame();
    cameraManager->TestShake();
    world.RunFor(0.5f);
    ExpectFramedPose();
}

// The fitter on a camera looking straight along +z.
class AutoScaleTest : public ::testing::Test {
protected:
    // Wires the fitter by hand, without a container. Once it has the bus, the tests drive it by
    // firing `SetCameraOrtho`. The uneven `Offset` makes a missing or swapped component visible in
    // the expected positions.
    void SetUp() override {
        Signals::DeclareAll(bus);
        Engine::GameObject* object = world.CreateGameObject("Main Camera");
        object->SetTag(Utility::Tags::MAIN_CAMERA);
        camera = object->AddComponent<Engine::Camera>();
        fitter = object->AddComponent<AutoScaleOrthoSize>();
        fitter->Offset = {0.5f, -0.5f, -10.0f};
        fitter->Margin = 1.0f;
        fitter->DependencyInjection(&bus);
    }
    // Declared before the world so that it is destroyed after it: members go in reverse order, and
    // the fitter in the world holds a pointer to this bus.
    Engine::SignalBus bus;
    Engine::World world;
    Engine::Camera* camera = nullptr;
    AutoScaleOrthoSize* fitter = nullptr;
};

TEST_F(AutoScaleTest, BoundingBoxIsMeasuredDownFromItsTopEdge) {
    // The points span x 0 to 4 and y 0 to 2; z is ignored. A margin of 1 on each side gives left
    // -1, top 3 and width 6, and the height is -4 because it is measured downwards. The centre (2,
    // 1) plus `Offset` is the camera position (2.5, 0.5, -10).
    const FrameRect rect = AutoScaleOrthoSize::CalculateTargetsBoundingBox({{0, 0, 7}, {4, 2, -3}}, 1.0f);
    EXPECT_EQ(rect, (FrameRect{-1.0f, 3.0f, 6.0f, -4.0f}));
    EXPECT_EQ(fitter->CalculateCameraPosition(rect), glm::vec3(2.5f, 0.5f, -10.0f));
}

TEST_F(AutoScaleTest, AWideSetIsFittedByItsWidthATallOneByItsHeight) {
    bus.Fire(Signals::SetCameraOrtho({{0, 0, 0}, {4, 2, 0}}));
    EXPECT_EQ(camera->transform()->position(), glm::vec3(2.5f, 0.5f, -10.0f));
    // The orthographic size is half the visible height, so showing a width of 6 takes 6 / aspect /
    // 2. At an aspect of 0.5625 that is about 5.33, more than the 2 that the box's height of 4
    // needs.
    EXPECT_NEAR(camera->orthographicSize, 6.0f / camera->aspect() / 2.0f, 1e-4f);

    bus.Fire(Signals::SetCameraOrtho({{0, 0, 0}, {0, 10, 0}}));
    // With the margin the box is 2 wide and 12 high. Half the height is 6, while the width would
    // need only about 1.78 at an aspect of 0.5625, so the larger demand decides.
    EXPECT_NEAR(camera->orthographicSize, 6.0f, 1e-4f);
    EXPECT_EQ(camera->transform()->position(), glm::vec3(0.5f, 4.5f, -10.0f));
}

TEST_F(AutoScaleTest, AnEmptyPointListLeavesTheCameraAlone) {
    // A value set by hand shows that the size is kept. The position must still be the origin: not
    // even `Offset` may be applied, as an empty list has no box to centre on.
    camera->orthographicSize = 3.0f;
    bus.Fire(Signals::SetCameraOrtho(std::vector<glm::vec3>{}));
    EXPECT_FLOAT_EQ(camera->orthographicSize, 3.0f);
    EXPECT_EQ(camera->transform()->position(), glm::vec3(0.0f));
}

}  // namespace
}  // namespace Stackfold::Testing
