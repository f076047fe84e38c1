// Camera framing for a level, the merge and bomb shakes and their return to the framed pose, and
// the point-set fitter.
#include "game/visuals/AutoScaleOrthoSize.h"
#include "tests/game/move/MoveFixture.h"

namespace Stackfold::Testing {
namespace {

class CameraTest : public MoveFixture {
protected:
    static std::string Columns(int count) {
        std::string row = "[";
        for (int x = 0; x < count; ++x) row += std::string(x ? "," : "") + "\"0\"";
        return "[" + row + "]]";
    }
    void ExpectFramedPose() const {
        Engine::Transform* cam = camera->transform();
        EXPECT_NEAR(glm::length(cam->position() - framedPosition), 0.0f, 1e-4f);
        EXPECT_NEAR(glm::abs(glm::dot(cam->rotation(), framedRotation)), 1.0f, 1e-5f);
    }
    void Frame() {
        framedPosition = camera->transform()->position();
        framedRotation = camera->transform()->rotation();
    }
    glm::vec3 framedPosition{0.0f};
    glm::quat framedRotation{1, 0, 0, 0};
};

struct SizeCase {
    int columns;
    float size;
};
void PrintTo(const SizeCase& c, std::ostream* os) {
    *os << c.columns << " columns";
}

class CameraSizeTest : public CameraTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(CameraSizeTest, TheLayoutWidthSetsTheViewAndTheBackground) {
    Build();
    LoadLevel(LevelJson(Columns(GetParam().columns)));
    EXPECT_FLOAT_EQ(camera->orthographicSize, GetParam().size);
    ASSERT_NE(cameraManager->BackgroundTR, nullptr);
    EXPECT_EQ(cameraManager->BackgroundTR->localScale(), glm::vec3(GetParam().size));
}

INSTANTIATE_TEST_SUITE_P(Sizes, CameraSizeTest,
                         ::testing::Values(SizeCase{3, 8.0f}, SizeCase{5, 8.0f}, SizeCase{7, 8.5f},
                                           SizeCase{8, 9.5f}));

struct ShakeCase {
    int nodeCount;
    float strength;  // 0: no shake
};
void PrintTo(const ShakeCase& c, std::ostream* os) {
    *os << c.nodeCount << " nodes";
}

class MergeShakeTest : public CameraTest, public ::testing::WithParamInterface<ShakeCase> {};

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
    world.RunFor(0.1f);
    ExpectFramedPose();
}

TEST_F(CameraTest, ALargeMergeShakesAndReturnsToTheFramedPose) {
    Build(R"({"minMergeShake": 10, "maxMergeShake": 20, "CameraShakePower": [0.5, 1.5]})");
    LoadLevel(LevelJson(Columns(5)));
    Frame();
    bus.Fire(Signals::MergeStart(MatColor::Blue, 15, glm::vec3(0)));
    world.RunFor(0.1f);
    EXPECT_GT(glm::length(camera->transform()->position() - framedPosition), 1e-3f);
    world.RunFor(0.4f);
    ExpectFramedPose();
}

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
    ASSERT_TRUE(glm::length(cam->position() - framedPosition) > 1e-5f ||
                glm::abs(glm::dot(cam->rotation(), framedRotation)) < 1.0f - 1e-7f)
        << "still off the rest pose";

    LoadLevel(LevelJson(Columns(8)));
    EXPECT_NEAR(glm::length(cameraManager->FramedPosition() - framedPosition), 0.0f, 1e-4f);
    world.RunFor(0.5f);
    ExpectFramedPose();

    cameraManager->CameraShake(1.0f);
    world.RunFor(0.5f);
    ExpectFramedPose();
}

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
    Engine::SignalBus bus;
    Engine::World world;
    Engine::Camera* camera = nullptr;
    AutoScaleOrthoSize* fitter = nullptr;
};

TEST_F(AutoScaleTest, BoundingBoxIsMeasuredDownFromItsTopEdge) {
    const FrameRect rect = AutoScaleOrthoSize::CalculateTargetsBoundingBox({{0, 0, 7}, {4, 2, -3}}, 1.0f);
    EXPECT_EQ(rect, (FrameRect{-1.0f, 3.0f, 6.0f, -4.0f}));
    EXPECT_EQ(fitter->CalculateCameraPosition(rect), glm::vec3(2.5f, 0.5f, -10.0f));
}

TEST_F(AutoScaleTest, AWideSetIsFittedByItsWidthATallOneByItsHeight) {
    bus.Fire(Signals::SetCameraOrtho({{0, 0, 0}, {4, 2, 0}}));
    EXPECT_EQ(camera->transform()->position(), glm::vec3(2.5f, 0.5f, -10.0f));
    EXPECT_NEAR(camera->orthographicSize, 6.0f / camera->aspect() / 2.0f, 1e-4f);

    bus.Fire(Signals::SetCameraOrtho({{0, 0, 0}, {0, 10, 0}}));
    EXPECT_NEAR(camera->orthographicSize, 6.0f, 1e-4f);
    EXPECT_EQ(camera->transform()->position(), glm::vec3(0.5f, 4.5f, -10.0f));
}

TEST_F(AutoScaleTest, AnEmptyPointListLeavesTheCameraAlone) {
    camera->orthographicSize = 3.0f;
    bus.Fire(Signals::SetCameraOrtho(std::vector<glm::vec3>{}));
    EXPECT_FLOAT_EQ(camera->orthographicSize, 3.0f);
    EXPECT_EQ(camera->transform()->position(), glm::vec3(0.0f));
}

}  // namespace
}  // namespace Stackfold::Testing
