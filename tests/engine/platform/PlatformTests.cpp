// The platform seam: command-line configuration, device services, haptics and share recording, the
// null platform, and the SDL event pump's translation (real SDL events pushed into its queue).
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/platform/DeviceModel.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/PlatformConfig.h"
#include "engine/platform/Share.h"
#include "engine/platform/headless/NullPlatform.h"
#include "engine/platform/headless/NullRenderer.h"
#include "engine/platform/sdl/QuitSignals.h"
#include "engine/platform/sdl/SdlShare.h"
#include "engine/render/RenderDemo.h"
#include "tests/common/TempFolder.h"
#include "tests/engine/render/GlTestContext.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

// Tests the services of the platform seam one by one, then the SDL event pump on a real offscreen
// platform. Haptics and Share are static, so a test that swaps their back end puts the previous
// one back. The SdlEvents fixture borrows the one platform that GlTestContext keeps, pushes raw
// SDL events into its queue and polls them out as engine events. That queue outlives each test, so
// it is drained before and after.
TEST(PlatformConfig, ReadsTheOptionsItKnowsAndIgnoresTheRest) {
    const char* args[] = {"stackfold", "--level", "3",  "--headless",  "--width", "270",    "--height",
                          "480",       "--fps",   "30", "--data-path", "/tmp/x",  "--vsync"};
    const PlatformConfig c = PlatformConfig::FromArgs(static_cast<int>(std::size(args)), args);
    EXPECT_TRUE(c.headless);
    EXPECT_TRUE(c.vsync);
    EXPECT_EQ(c.width, 270);
    EXPECT_EQ(c.height, 480);
    EXPECT_EQ(c.targetFps, 30);
    EXPECT_EQ(c.dataPathOverride, "/tmp/x");

    // Two ways to get a size wrong: a value that is no number, and an option at the end with no
    // value after it.
    const char* defaults[] = {"stackfold", "--width", "nonsense", "--height"};
    const PlatformConfig d = PlatformConfig::FromArgs(static_cast<int>(std::size(defaults)), defaults);
    EXPECT_EQ(d.width, 540);  // an unreadable size keeps the portrait default
    EXPECT_EQ(d.height, 960);
    EXPECT_FALSE(d.headless);
}

TEST(DeviceModel, ReadsTheTrimmedProductNameOrFallsBack) {
    const fs::path dir = fs::path(::testing::TempDir()) / "dmi";
    fs::create_directories(dir);
    // Spaces on both sides and a line end must go, while the spaces inside the name stay.
    std::ofstream(dir / "named") << "  Stackbook Pro 14 \n";
    std::ofstream(dir / "blank") << " \n";
    EXPECT_EQ(ReadDeviceModel((dir / "named").string()), "Stackbook Pro 14");
    EXPECT_EQ(ReadDeviceModel((dir / "blank").string()), "Desktop");
    EXPECT_EQ(ReadDeviceModel((dir / "missing").string()), "Desktop");
}

TEST(KeyName, NamesEveryKey) {
    EXPECT_EQ(KeyName(Key::A), "A");
    EXPECT_EQ(KeyName(Key::Num7), "Num7");
    EXPECT_EQ(KeyName(Key::Backspace), "Backspace");
    EXPECT_EQ(KeyName(Key::F12), "F12");
    // A value outside the enumerators gets a name too, so a log line can print any key.
    EXPECT_EQ(KeyName(static_cast<Key>(999)), "Unknown");
}

class RecordingHaptics : public IHapticsBackend {
public:
    void Play(HapticPulse pulse) override { played.push_back(pulse); }
    std::vector<HapticPulse> played;
};

TEST(Haptics, RecordsPulsesInOrderAndForwardsThemToTheBackEnd) {
    // Kept so that it can be put back: the recorder is a local, and the static service must not be
    // left pointing at it.
    IHapticsBackend* previous = Haptics::Backend();
    RecordingHaptics backend;
    Haptics::SetBackend(&backend);
    Haptics::ClearRecorded();
    Haptics::Light();
    Haptics::Heavy();
    Haptics::Failure();
    Haptics::Medium();
    const std::vector<HapticPulse> expected = {HapticPulse::Light, HapticPulse::Heavy, HapticPulse::Failure,
                                               HapticPulse::Medium};
    // The service keeps its own record beside what it forwards, and both must hold the same order.
    EXPECT_EQ(Haptics::RecordedPulses(), expected);
    EXPECT_EQ(backend.played, expected);
    EXPECT_EQ(Haptics::LastPulse(), HapticPulse::Medium);
    Haptics::SetBackend(previous);
}

TEST(Haptics, KeepsOnlyTheMostRecentPulses) {
    Haptics::ClearRecorded();
    // An empty record has no last pulse, so callers have to check before reading it.
    EXPECT_FALSE(Haptics::LastPulse().has_value());
    // Five more than the record holds, then one different pulse. The size stays at the limit and
    // the last entry is the new one, so old pulses make way for new ones.
    for (std::size_t i = 0; i < Haptics::RecordLimit + 5; ++i) Haptics::Light();
    Haptics::Heavy();
    EXPECT_EQ(Haptics::RecordedPulses().size(), Haptics::RecordLimit);
    EXPECT_EQ(Haptics::RecordedPulses().back(), HapticPulse::Heavy);
    Haptics::ClearRecorded();
}

TEST(Share, WithoutABackEndKeepsTheTextAndSaysItWasNotSent) {
    IShareBackend* previous = Share::Backend();
    Share::SetBackend(nullptr);
    // The count runs on through the whole process, so the test compares it with its earlier value.
    const int before = Share::ShareCount();
    const ShareResult r = Share::Text("log line");
    EXPECT_FALSE(r.copiedToClipboard);
    EXPECT_TRUE(r.filePath.empty());
    // The message is filled even when nothing was sent, so there is something to show the player.
    EXPECT_FALSE(r.message.empty());
    EXPECT_EQ(Share::LastSharedText(), "log line");
    EXPECT_EQ(Share::ShareCount(), before + 1);
    Share::SetBackend(previous);
}

// Sharing again replaces the shared file: the data folder keeps one, whatever the number of shares.
TEST(SdlShare, EveryShareReplacesTheOneSharedFile) {
    TempFolder data;
    // The two dated names are leftovers that a share clears away. The notes file starts with the
    // same word but has no date, and must survive.
    data.Write("shared-20260101-120000.txt", "left by an earlier build");
    data.Write("shared-20260101-120000-2.txt", "left by an earlier build");
    data.Write("shared-notes.txt", "the player's own");
    SdlShare share(data.path().string());
    const ShareResult first = share.ShareText("first log");
    const ShareResult second = share.ShareText("second log");

    EXPECT_EQ(second.filePath, first.filePath);
    EXPECT_EQ(TempFolder::Read(second.filePath), "second log");
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(data.path())) names.push_back(entry.path().filename());
    // A directory is listed in no set order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"shared-notes.txt", SdlShare::FileName}));
}

// A main thread busy in one long piece of work never reads the quit request: the signal still
// ends the process, after the grace, with 128 + its number.
TEST(QuitSignals, ABusyProcessEndsAfterTheGrace) {
    // The child writes one byte here once its handler is in place. A signal sent before that would
    // end it by the default action and prove nothing.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    // The child never leaves this block, so it cannot go on to run the rest of the tests as a
    // second copy.
    if (child == 0) {
        QuitSignals::Install(std::chrono::milliseconds(100));
        const char byte = 1;
        [[maybe_unused]] const ssize_t written = write(ready[1], &byte, 1);
        for (;;) sleep(1);  // the long build that never returns to the frame loop
    }
    // With the parent's write end closed, the read below returns 0 if the child dies early;
    // otherwise it would wait for ever.
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself, not by the watcher";
    // SIGTERM is 15, so the exit status is 143.
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
}

TEST(NullPlatform, DeliversInjectedEventsInOrderWithoutWaiting) {
    // The path ends in a slash on purpose; the last check expects it without one.
    NullPlatform platform({.size = {540, 960}, .pixelScale = 2.0f, .dataPath = "/tmp/data/"});
    EXPECT_FALSE(platform.WaitForEvent(10000));  // returns at once
    platform.Inject(PointerEvent{PointerPhase::Down, {10, 20}});
    platform.Inject(KeyEvent{Key::Escape});
    // Resize changes the size and also queues an event, behind the two injected before it.
    platform.Resize({300, 400});
    EXPECT_TRUE(platform.WaitForEvent(0));
    PlatformEvent e;
    ASSERT_TRUE(platform.PollEvent(e));
    EXPECT_EQ(std::get<PointerEvent>(e).position, glm::vec2(10, 20));
    ASSERT_TRUE(platform.PollEvent(e));
    EXPECT_EQ(std::get<KeyEvent>(e).key, Key::Escape);
    ASSERT_TRUE(platform.PollEvent(e));
    // The event carries both sizes, in window units and in pixels: 300 x 400 at a scale of 2 is
    // 600 x 800.
    EXPECT_EQ(std::get<WindowResizedEvent>(e), (WindowResizedEvent{{300, 400}, {600, 800}}));
    EXPECT_FALSE(platform.PollEvent(e));
    EXPECT_EQ(platform.DrawableSize(), glm::ivec2(600, 800));
    EXPECT_FLOAT_EQ(platform.PixelScale(), 2.0f);
    EXPECT_EQ(platform.SafeArea(), (PixelRect{0, 0, 600, 800}));
    EXPECT_EQ(platform.PersistentDataPath(), "/tmp/data");
}

TEST(NullRenderer, CountsWhatTheFrameAsksForAndReadsBackTheClearColour) {
    NullRenderer renderer;
    const RenderFrame frame = RenderDemo::BuildFrame(270, 480, 0.0f);
    renderer.Render(frame);
    renderer.Render(frame);
    EXPECT_EQ(renderer.Stats().frames, 2);
    // Two frames were rendered, but the instances are those of one: this figure is per frame and
    // does not add up.
    EXPECT_EQ(renderer.Stats().meshInstances, static_cast<int>(frame.meshes.size()));
    EXPECT_EQ(renderer.LastFrame().uiLayers.size(), frame.uiLayers.size());
    const Image image = renderer.ReadPixels();
    EXPECT_EQ(image.width, 270);
    EXPECT_EQ(image.height, 480);
    // Rounded, not cut off: a channel of 0.25 is 63.75 and becomes 64.
    const glm::u8vec4 expected(glm::round(glm::vec3(frame.camera.clearColor) * 255.0f), 255);
    EXPECT_EQ(image.At(100, 100), expected);
    // Smaller ids are not handed out to callers. An image without pixels gets no texture at all.
    EXPECT_GE(renderer.CreateTexture(Image(2, 2)), FirstUserTexture);
    EXPECT_EQ(renderer.CreateTexture(Image()), NoTexture);
}

// The SDL platform in offscreen mode, with SDL events pushed into its queue.
class SdlEvents : public ::testing::Test {
protected:
    void SetUp() override {
        context = Testing::GlTestContext::Get();
        // Without a context the test body is skipped, but TearDown still runs, hence its check for
        // null.
        if (context == nullptr) GTEST_SKIP() << Testing::GlTestContext::SkipReason();
        Drain();
    }
    void TearDown() override {
        if (context != nullptr) Drain();
    }
    // Polls through the same translation as the tests, so pointer state kept by the platform is
    // brought up to date as well.
    void Drain() {
        PlatformEvent e;
        while (context->Platform().PollEvent(e)) {
        }
    }
    // Translation happens inside PollEvent, so the list shows what came out and in what order;
    // dropped events leave no gap.
    std::vector<PlatformEvent> Pump() {
        std::vector<PlatformEvent> events;
        PlatformEvent e;
        while (context->Platform().PollEvent(e)) events.push_back(e);
        return events;
    }
    // SDL returns 1 only when the event was queued: 0 means a filter took it and a negative value
    // is an error. SDL copies the event, so passing the address of the parameter is enough. A
    // failed ASSERT leaves this helper, not the test that called it.
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    // The union is zeroed first, so fields a test does not set have a known value.
    static SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT,
                                 Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.which = which;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    // SDL gives finger positions as fractions of the window from 0 to 1, not in pixels.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    // Only the key code and the modifiers are filled in, so the translation has to work from the
    // code and not from the scan code.
    static SDL_Event KeyDown(SDL_Keycode code, Uint16 mod) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = code;
        e.key.keysym.mod = mod;
        return e;
    }
    Testing::GlTestContext* context = nullptr;
};

TEST_F(SdlEvents, LeftMouseButtonIsThePointerInDrawablePixels) {
    const float scale = context->Platform().PixelScale();
    Push(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 200));
    Push(MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT));
    // The touch also arrives as a finger event, so taking this one too would press the pointer
    // twice.
    Push(MouseButton(SDL_MOUSEBUTTONDOWN, 7, 7, SDL_BUTTON_LEFT,
                     SDL_TOUCH_MOUSEID));  // synthesised from a touch
    Push(MouseButton(SDL_MOUSEBUTTONUP, 110, 210));
    const auto events = Pump();
    // Four events go in and two come out: the right button and the touch's mouse event are
    // dropped.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(
        std::get<PointerEvent>(events[0]),
        (PointerEvent{PointerPhase::Down, glm::vec2(100, 200) * scale, {0, 0}, true, PointerSource::Mouse}));
    EXPECT_EQ(std::get<PointerEvent>(events[1]).phase, PointerPhase::Up);
    EXPECT_FALSE(std::get<PointerEvent>(events[1]).pressed);
}

TEST_F(SdlEvents, OnlyThePrimaryFingerMovesThePointer) {
    // Scales the fractions of the finger events to pixels.
    const glm::vec2 size = context->Platform().DrawableSize();
    Push(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
    Push(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));    // a second finger: ignored
    Push(Finger(SDL_FINGERMOTION, 8, 0.8f, 0.8f));  // ignored
    Push(Finger(SDL_FINGERMOTION, 7, 0.6f, 0.25f));
    Push(Finger(SDL_FINGERUP, 8, 0.8f, 0.8f));  // ignored
    Push(Finger(SDL_FINGERUP, 7, 0.6f, 0.3f));
    Push(Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f));  // now the primary
    const auto events = Pump();
    // Of seven events, four remain: down, move and up of finger 7, then the down of finger 8.
    // Finger 8 may lead only once finger 7 has been lifted.
    ASSERT_EQ(events.size(), 4u);
    const auto& down = std::get<PointerEvent>(events[0]);
    EXPECT_EQ(down.phase, PointerPhase::Down);
    EXPECT_EQ(down.source, PointerSource::Touch);
    EXPECT_EQ(down.position, glm::vec2(0.5f, 0.25f) * size);
    EXPECT_EQ(std::get<PointerEvent>(events[1]).phase, PointerPhase::Move);
    EXPECT_EQ(std::get<PointerEvent>(events[2]).phase, PointerPhase::Up);
    EXPECT_EQ(std::get<PointerEvent>(events[2]).position, glm::vec2(0.6f, 0.3f) * size);
    EXPECT_EQ(std::get<PointerEvent>(events[3]).position, glm::vec2(0.1f, 0.1f) * size);
    // Lifts the finger again: the platform is shared, and a primary finger left down would make
    // the next test's fingers secondary. TearDown polls this event.
    Push(Finger(SDL_FINGERUP, 8, 0.1f, 0.1f));
}

TEST_F(SdlEvents, KeysTextAndAppLifecycleBecomeEngineEvents) {
    // One left and one right modifier: the engine's flags do not tell the sides apart.
    Push(KeyDown(SDLK_q, KMOD_LSHIFT | KMOD_RCTRL));
    Push(KeyDown(SDLK_F5, KMOD_NONE));
    // The keypad's Enter arrives as the same key as Return.
    Push(KeyDown(SDLK_KP_ENTER, KMOD_LALT));
    Push(KeyDown(SDLK_CAPSLOCK, KMOD_NONE));  // not a key the game uses: dropped
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // Two bytes that form one UTF-8 character, which must come through whole.
    std::snprintf(text.text.text, sizeof(text.text.text), "%s", "\xC3\xA9");
    Push(text);
    SDL_Event background{};
    background.type = SDL_APP_WILLENTERBACKGROUND;
    Push(background);
    SDL_Event foreground{};
    foreground.type = SDL_APP_DIDENTERFOREGROUND;
    Push(foreground);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    // Eight events went in and seven are expected, compared in full and in order, so an extra
    // event would fail the test as well.
    const std::vector<PlatformEvent> expected = {
        KeyEvent{Key::Q, true, false, {true, true, false}},
        KeyEvent{Key::F5, true, false, {}},
        KeyEvent{Key::Return, true, false, {false, false, true}},
        TextInputEvent{"\xC3\xA9"},
        AppPausedEvent{PauseReason::Background},
        AppResumedEvent{PauseReason::Background},
        QuitRequestedEvent{},
    };
    EXPECT_EQ(Pump(), expected);
}

TEST_F(SdlEvents, WheelCarriesItsDeltaAtTheLastPointerPosition) {
    // The wheel event below sets no position, so this motion is the only source for one.
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 40;
    motion.motion.y = 50;
    Push(motion);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = -2.0f;
    wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    Push(wheel);
    const auto events = Pump();
    ASSERT_EQ(events.size(), 2u);
    const auto& w = std::get<PointerEvent>(events[1]);
    EXPECT_EQ(w.phase, PointerPhase::Wheel);
    EXPECT_EQ(w.wheelDelta, glm::vec2(0, -2));
    // Compared with the translated motion, so the check holds at any pixel scale.
    EXPECT_EQ(w.position, std::get<PointerEvent>(events[0]).position);
}

TEST_F(SdlEvents, WaitForEventWakesForAnEventAndTimesOutWithout) {
    EXPECT_FALSE(context->Platform().WaitForEvent(20));
    Push(KeyDown(SDLK_ESCAPE, KMOD_NONE));
    // Waiting does not consume the event: the Pump below must still find it.
    EXPECT_TRUE(context->Platform().WaitForEvent(1000));
    const auto events = Pump();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(std::get<KeyEvent>(events[0]).key, Key::Escape);
}

TEST_F(SdlEvents, ServicesDescribeThePortraitWindow) {
    SdlPlatform& p = context->Platform();
    EXPECT_EQ(p.VideoDriver(), "offscreen");
    EXPECT_TRUE(p.IsHeadless());
    EXPECT_EQ(p.WindowSize(), glm::ivec2(540, 960));
    EXPECT_EQ(p.SafeArea(), (PixelRect{0, 0, float(p.DrawableSize().x), float(p.DrawableSize().y)}));
    EXPECT_GT(p.DisplayRefreshRate(), 0);
    EXPECT_FALSE(p.DeviceModel().empty());
    EXPECT_NE(p.Graphics(), GraphicsApi::None);
    // Without a slash at the end, code that joins paths has to add its own.
    EXPECT_NE(p.PersistentDataPath().back(), '/');
    EXPECT_TRUE(fs::is_directory(p.PersistentDataPath()));
    const double t0 = p.TimeSeconds();
    // Two readings may be equal on a coarse clock, but time must not run backwards.
    EXPECT_GE(p.TimeSeconds(), t0);
}

TEST_F(SdlEvents, ShareCopiesToTheClipboardAndSavesAFileInTheDataFolder) {
    // A line break and a three-byte character show whether the text is saved byte for byte; the
    // file is read in binary mode for the same reason.
    const std::string text = "Log\nline two \xE2\x9C\x93";
    const ShareResult r = Share::Text(text);
    ASSERT_FALSE(r.filePath.empty()) << r.message;
    EXPECT_EQ(fs::path(r.filePath).parent_path(), fs::path(context->Platform().PersistentDataPath()));
    std::ifstream in(r.filePath, std::ios::binary);
    std::stringstream saved;
    saved << in.rdbuf();
    EXPECT_EQ(saved.str(), text);
    EXPECT_NE(r.message.find(r.filePath), std::string::npos);
    // A clipboard may be missing, so its content is checked only when the result says that the
    // copy was made.
    if (r.copiedToClipboard) {
        char* clip = SDL_GetClipboardText();
        EXPECT_EQ(std::string(clip), text);
        // SDL allocated this string, so SDL has to free it.
        SDL_free(clip);
    }
    // A second share replaces the first: the data folder keeps one shared file.
    const ShareResult again = Share::Text("again");
    EXPECT_EQ(again.filePath, r.filePath);
    EXPECT_EQ(TempFolder::Read(again.filePath), "again");
    // This is the platform's real data folder and not a TempFolder, so the file is removed by
    // hand.
    fs::remove(again.filePath);
}

TEST_F(SdlEvents, ASecondPlatformIsRefusedWhileOneRuns) {
    SdlPlatform second;
    PlatformConfig config;
    config.headless = true;
    const PlatformInitResult r = second.Init(config);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("one per process"), std::string::npos);
    EXPECT_TRUE(context->Platform().IsRunning());
    // SDL's state belongs to the whole process, so shutting down a platform that never started
    // must leave the running one alone.
    second.Shutdown();
    EXPECT_TRUE(context->Platform().IsRunning());
}

}  // namespace
}  // namespace Engine
