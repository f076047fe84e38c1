// The game's sound on the real Main scene, mixed through the null audio back end: which clips the
// game asks for when a player's move, a merge, a box, a booster, a button or the end of a level
// happens; that the settings are followed at any moment; and that the mix stays audible and
// unclipped, fifty quick merges included.
#include <gtest/gtest.h>

#include <algorithm>

#include "configuration/AudioConfiguration.h"
#include "configuration/ConfiguratorInstaller.h"
#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/platform/headless/NullAudioBackend.h"
#include "engine/render/scene/Camera.h"
#include "engine/ui/Button.h"
#include "game/audio/GameSounds.h"
#include "game/audio/MusicLoop.h"
#include "game/audio/SoundManager.h"
#include "game/board/BlockFactory.h"
#include "game/board/GridNode.h"
#include "game/board/MergeManager.h"
#include "game/boosters/BoostersManager.h"
#include "tests/common/SignalLevels.h"
#include "tests/game/core/GameFixture.h"
#include "vorn/auto_gui/modules/ButtonModule.h"

namespace Stackfold::Testing {
namespace {

// Steps the game scene with a NullAudioBackend as the device and judges its sound in two ways: by
// the clip names requested from Engine::Audio, and by the levels of the mixed samples. GameSound
// owns the backend and gathers the samples; its Play advances the world by 1/60 s and pulls
// FramesPerTick frames, so game time and audio time move together. A test starts a level, acts
// through the pointer or directly on the managers, and plays on until the sounds have come. The
// last two tests need no scene and render the clips and the music loop straight from their
// sources.
constexpr int FramesPerTick = Engine::Audio::SampleRate / 60;

class GameSound : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(Engine::Audio::Start(&backend));
        Engine::Audio::ClearRequests();
    }
    // The base fixture comes down first, while the audio still runs on `backend`. The gain is put
    // back to 1 so that a test that muted the effects does not mute the next one.
    void TearDown() override {
        GameFixture::TearDown();
        Engine::Audio::Stop();
        Engine::Audio::SetBusGain(Engine::AudioBus::Effects, 1.0f);
    }

    // Frames of the game with the device pulling the mix as it would, everything it heard kept.
    void Play(int frames) {
        for (int i = 0; i < frames; ++i) {
            world->Step(1.0f / 60);
            // Pulled after the step, so a sound requested in this frame can already be in its
            // samples.
            const std::vector<float> mixed = backend.Pull(FramesPerTick);
            heard.insert(heard.end(), mixed.begin(), mixed.end());
        }
    }
    // Counts since the last ClearRequests, repeats included.
    int Asked(const std::string& clip) const {
        const auto& r = Engine::Audio::Requests();
        return static_cast<int>(std::count(r.begin(), r.end(), clip));
    }
    // True when the clips were asked for in this order (others may come between).
    static bool InOrder(const std::vector<std::string>& expected) {
        const auto& r = Engine::Audio::Requests();
        auto at = r.begin();
        for (const std::string& clip : expected) {
            at = std::find(at, r.end(), clip);
            if (at == r.end()) return false;
            // Moves past the match, so a clip listed twice must have been requested twice.
            ++at;
        }
        return true;
    }

    // Puts a stack of these colours in the first dock slot, in place of the random one.
    Stack* GiveDockStack(const std::vector<MatColor>& colors, UnfoldDirection direction) {
        StackHolder* holder = stacks->StackHolders[0];
        Engine::DestroyImmediate(holder->MyStack->gameObject());
        Engine::Container& container = Container();
        Stack* stack = container.Resolve<StackFactory>()->Create(holder->transform()->position(),
                                                                 glm::quat(1, 0, 0, 0), stacks->transform());
        stack->Initialize(colors, direction, true);
        stack->ToggleCollider(true);
        stack->transform()->SetLocalScale(glm::vec3(container.Resolve<GameplayConfiguration>()->ScaleInDock));
        holder->MyStack = stack;
        return stack;
    }
    glm::vec2 ScreenOf(glm::vec3 p) const {
        const glm::vec3 s = Engine::Camera::main()->WorldToScreenPoint(p);
        return {s.x, s.y};
    }
    // The player's drag of the stack onto the node, through the pointer.
    void Drag(Stack* stack, GridNode* target) {
        const glm::vec2 from = ScreenOf(stack->transform()->position());
        // The finger goes where the stack, carried at its offset, is over the node.
        auto* gameplay = Container().Resolve<GameplayConfiguration>();
        glm::vec3 over = target->Position - gameplay->StackMoveOffset - gameplay->StackPerspectiveOffset;
        over.y = 1.0f;
        const glm::vec2 to = ScreenOf(over);
        Engine::Input::InjectPointer(Engine::PointerPhase::Down, from);
        Play(3);
        for (int i = 1; i <= 12; ++i) {
            Engine::Input::InjectPointer(Engine::PointerPhase::Move, glm::mix(from, to, i / 12.0f));
            Play(1);
        }
        Engine::Input::InjectPointer(Engine::PointerPhase::Up, to);
    }
    // Fills the first `count` free nodes (column by column) with one blue block each.
    void FillBlue(int count) {
        int filled = 0;
        for (GridNode* node : grid->Nodes())
            if (filled < count && !node->HasStack() && !node->HasBox()) {
                stacks->SpawnStackOnGridNode(node, "1");
                ++filled;
            }
    }

    // Audio::Start gets this by address, so it must live until the Stop in TearDown, as a member
    // does.
    Engine::NullAudioBackend backend;
    // Grows with every Play; a test that judges only a later stretch clears it first.
    std::vector<float> heard;
};

// Three blues in the middle row: a blue pair dropped beside them, facing right, makes five.
const char* FiveInARow = R"({"availableColors": ["Blue", "Green"], "NumberOfMoves": 9,
    "Goals": [{"ColorIndex": 0, "ColorCount": 5}], "minMaxStackCount": [3, 3],
    "LevelGrid": [["0", "0", "0", "0", "0"], ["1", "1", "1", "0", "0"], ["0", "0", "0", "0", "0"]]})";

TEST_F(GameSound, AWinningMoveIsHeardFromPickToWinOverTheMusicAudibleAndUnclipped) {
    GivenProgress(1, 0);
    Start(FiveInARow);
    ASSERT_TRUE(RunUntilState(GameState::Gameplay));
    Stack* pair = GiveDockStack({MatColor::Blue, MatColor::Blue}, UnfoldDirection::Right);
    Play(2);
    // Column 3 is the first free cell right of the three blues. Unfolding to the right also covers
    // column 4, which completes the five.
    Drag(pair, (*grid)(3, 1));
    // Four seconds, in which the flip, the merge, the goal and the win must all have happened.
    Play(240);

    ASSERT_EQ(game->GetGameState(), GameState::GameOverWin);
    EXPECT_TRUE(InOrder(
        {"music_loop", "stack_pick", "stack_drop_1", "block_flip_1", "merge_1", "goal_collect", "level_win"}))
        << ::testing::PrintToString(Engine::Audio::Requests());
    EXPECT_EQ(Asked("stack_pick"), 1);
    EXPECT_EQ(Asked("level_lose"), 0);
    const SignalLevels levels = SignalLevels::Of(heard);
    // The lower bound catches a silent mix, which would pass both checks below it.
    EXPECT_GT(levels.rms, 0.01f);
    // The small tolerance takes up rounding in the limiter's arithmetic.
    EXPECT_LE(levels.peak, Engine::AudioMixer::LimiterThreshold + 1e-4f);
    EXPECT_EQ(levels.fullScale, 0);
}

TEST_F(GameSound, AMergeThatUncoversASecondOneIsACombo) {
    // Four blues on greens in the top row and one green below: a blue dropped on the free end makes
    // five blues, and taking them uncovers five greens.
    Start(R"({"availableColors": ["Blue", "Green"], "NumberOfMoves": 9,
        "Goals": [{"ColorIndex": 0, "ColorCount": 20}], "minMaxStackCount": [3, 3],
        "LevelGrid": [["21", "21", "21", "21", "0"], ["2", "0", "0", "0", "0"]]})");
    ASSERT_TRUE(RunUntilState(GameState::Gameplay));
    Stack* blue = GiveDockStack({MatColor::Blue}, UnfoldDirection::Right);
    Play(2);
    // Rows are written top first, so the free end of the upper row is column 4 at y = 1.
    Drag(blue, (*grid)(4, 1));
    Play(180);
    // The five greens are as small a merge as the five blues, so merge_1 comes twice and combo_2
    // marks the second link of the chain. No third merge follows, hence no combo_3.
    EXPECT_TRUE(InOrder({"stack_drop_1", "merge_1", "merge_1", "combo_2"}))
        << ::testing::PrintToString(Engine::Audio::Requests());
    EXPECT_EQ(Asked("combo_3"), 0);
}

TEST_F(GameSound, BiggerMergesRingLargerChimes) {
    struct Case {
        int nodes;
        const char* clip;
    };
    // The shipped configuration merges from five nodes on.
    for (const Case c : {Case{5, "merge_1"}, Case{7, "merge_2"}, Case{10, "merge_3"}, Case{12, "merge_3"}}) {
        Start(R"({"availableColors": ["Blue", "Green"], "NumberOfMoves": 9,
            "Goals": [{"ColorIndex": 0, "ColorCount": 20}], "minMaxStackCount": [3, 3],
            "LevelGrid": [["0", "0", "0", "0"], ["0", "0", "0", "0"], ["0", "0", "0", "0"]]})");
        ASSERT_TRUE(RunUntilState(GameState::Gameplay));
        Engine::Audio::ClearRequests();
        FillBlue(c.nodes);
        ASSERT_TRUE(Container().Resolve<MergeManager>()->TryMerge());
        EXPECT_EQ(Engine::Audio::Requests(), std::vector<std::string>{c.clip}) << c.nodes << " nodes";
        TearDown();
        SetUp();
    }
}

TEST_F(GameSound, ABoxKnocksOnEveryHitAndCrashesWhenItBreaks) {
    Start(R"({"availableColors": ["Blue", "Green"], "NumberOfMoves": 9,
        "Goals": [{"ColorIndex": 0, "ColorCount": 20}], "minMaxStackCount": [3, 3],
        "LevelGrid": [["0", "0", "0", "0"], ["0", "0", "0", "0"], ["0", "0", "b2", "0"]]})");
    ASSERT_TRUE(RunUntilState(GameState::Gameplay));
    auto* merges = Container().Resolve<MergeManager>();
    for (const char* expected : {"box_hit", "box_break"}) {
        Engine::Audio::ClearRequests();
        FillBlue(5);
        ASSERT_TRUE(merges->TryMerge());
        ASSERT_TRUE(merges->BreakBoxes());
        EXPECT_EQ(Engine::Audio::Requests(), (std::vector<std::string>{"merge_1", expected}));
        Play(60);
    }
}

TEST_F(GameSound, BoostersALossAndTheRetryButtonAreHeard) {
    GivenProgress(6, 500);  // both boosters unlocked
    Start(OpenLevel(3));
    ASSERT_TRUE(RunUntilState(GameState::Gameplay));
    Play(10);
    auto* boosters = Container().Resolve<BoostersManager>();
    Engine::Audio::ClearRequests();
    boosters->UseReshuffle();
    stacks->SpawnStackOnGridNode((*grid)(1, 1), "12");
    boosters->ActivateBombMode();
    boosters->UseBomb((*grid)(1, 1));
    levels->MovesLeft.SetValue(0);
    levels->CheckLevelWin();
    Play(10);
    // The lose screen's retry button, as the player's click reaches it.
    Engine::UI::Button* retry = nullptr;
    for (auto* module : world->FindObjectsOfType<VornExtensions::AutoGUI::Modules::ButtonModule>())
        if (module->ID() == VornExtensions::AutoGUI::Modules::Identity::ID::FailRetryButton)
            retry = module->button.Get();
    ASSERT_NE(retry, nullptr);
    Engine::UI::PointerEventData tap;
    retry->OnPointerClick(tap);
    EXPECT_TRUE(InOrder({"reshuffle", "bomb_blast", "level_lose", "button_tap"}))
        << ::testing::PrintToString(Engine::Audio::Requests());
    // The goals count the blasted stack as a merge of one; its sound is the blast's alone.
    for (const char* merge : {"merge_1", "merge_2", "merge_3"}) EXPECT_EQ(Asked(merge), 0) << merge;
}

TEST_F(GameSound, TheSettingsAreFollowedWhileTheGamePlays) {
    Start(FiveInARow);
    ASSERT_TRUE(RunUntilState(GameState::Gameplay));
    Play(2);
    EXPECT_EQ(Asked("music_loop"), 1);

    game->MutableProgress().sfxOn = false;
    game->MutableProgress().musicOn = false;
    Play(90);  // the music fades out
    // Both records are emptied after the fade, or the first music request and the fading tail
    // would count against the silence checked below.
    Engine::Audio::ClearRequests();
    heard.clear();
    Stack* pair = GiveDockStack({MatColor::Blue, MatColor::Blue}, UnfoldDirection::Right);
    Drag(pair, (*grid)(3, 1));
    Play(120);
    // The move still wins the level, so the silence comes from the settings and not from a game
    // that stood still.
    EXPECT_EQ(game->GetGameState(), GameState::GameOverWin);
    EXPECT_TRUE(Engine::Audio::Requests().empty()) << ::testing::PrintToString(Engine::Audio::Requests());
    EXPECT_LT(SignalLevels::Of(heard).peak, 1e-6f);

    game->MutableProgress().musicOn = true;
    Play(1);
    // Effects are still off, so the music is the sole request, and it comes within one frame of
    // the switch.
    EXPECT_EQ(Engine::Audio::Requests(), std::vector<std::string>{"music_loop"});
}

TEST_F(GameSound, MusicOffInTheSavedProgressKeepsTheMusicOff) {
    Utility::PlayerProgress progress;
    progress.musicOn = false;
    // Written before Start, so the game finds the setting when it loads its progress.
    Utility::PlayerProgressHelper::SavePlayerProgress(&progress, dataFolder);
    Start(OpenLevel());
    ASSERT_TRUE(RunUntilState(GameState::Gameplay));
    Play(30);
    EXPECT_EQ(Asked("music_loop"), 0);
    EXPECT_LT(SignalLevels::Of(heard).peak, 1e-6f);
}

TEST_F(GameSound, FiftyQuickMergesOverTheMusicStayBelowFullScale) {
    Start(OpenLevel());
    ASSERT_TRUE(RunUntilState(GameState::Gameplay));
    Play(30);
    auto* sounds = Container().Resolve<SoundManager>();
    for (int i = 0; i < 50; ++i) {
        sounds->Play(SoundGroup::Merge, i % 3);
        sounds->Play(SoundGroup::BlockFlip, i % 3);
        Play(1);
    }
    Play(30);
    const SignalLevels levels = SignalLevels::Of(heard);
    EXPECT_GT(levels.rms, 0.05f);
    EXPECT_LE(levels.peak, Engine::AudioMixer::LimiterThreshold + 1e-4f);
    EXPECT_EQ(levels.fullScale, 0);
}

TEST(GameSounds, EveryConfiguredClipIsASoundOfTheGameAudibleAndBelowFullScale) {
    auto configuration = ConfiguratorInstaller::LoadFromAssets();
    Engine::AudioLibrary library;
    RegisterGameSounds(library);
    // Counted so that an empty configuration, whose loops would check nothing, cannot pass.
    int clips = 0;
    for (int group = 0; group < AudioConfiguration::SoundArrayCount; ++group) {
        for (const std::string& name : *configuration->audioConfiguration->GetSoundArray(group)) {
            ++clips;
            auto source = library.Open(name, 8000);
            // Must stop the test here, since the source is dereferenced below.
            ASSERT_NE(source, nullptr) << name;
            std::vector<float> samples(8000);
            source->Render(samples.data(), 8000);
            const SignalLevels levels = SignalLevels::Of(samples);
            EXPECT_GT(levels.peak, 0.1f) << name;
            EXPECT_LT(levels.peak, 0.999f) << name;
        }
    }
    EXPECT_GE(clips, 14);
}

TEST(GameSounds, TheMusicLoopsWithoutASeam) {
    MusicLoop music(8000);
    const auto length = static_cast<std::size_t>(music.LoopFrames());
    // Two passes in one buffer put the seam between samples length - 1 and length.
    std::vector<float> twice(2 * length);
    music.Render(twice.data(), static_cast<int>(twice.size()));
    float largestStep = 0.0f;
    // The largest step inside the first pass is the yardstick: the step across the seam may not
    // exceed what the music does anyway.
    for (std::size_t i = 1; i < length; ++i)
        largestStep = std::max(largestStep, std::abs(twice[i] - twice[i - 1]));
    EXPECT_LE(std::abs(twice[length] - twice[length - 1]), largestStep);
    // A spot check that the second pass repeats the first.
    EXPECT_FLOAT_EQ(twice[length + 123], twice[123]);
    EXPECT_GT(SignalLevels::Of(twice).rms, 0.03f);
}

}  // namespace
}  // namespace Stackfold::Testing
