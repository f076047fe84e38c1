// SDL2 window, GL context, event translation and services. Mouse events that SDL synthesises from
// touches are dropped: touches are read directly, and only the primary finger drives the pointer.
#include "engine/platform/sdl/SdlPlatform.h"

#include <SDL2/SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <optional>
#include <utility>

#include "engine/platform/DeviceModel.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Share.h"
#include "engine/platform/sdl/SdlHaptics.h"
#include "engine/platform/sdl/SdlKeys.h"
#include "engine/platform/sdl/SdlShare.h"

namespace Engine {

namespace {
// SDL is process-wide: a second platform's SDL_Quit would pull the window from under the first.
bool platformRunning = false;

// Copies a rectangle of the back buffer to the window and leaves the back buffer as it is, through
// GLX_MESA_copy_sub_buffer (X11 with GLX; the software rasteriser has it). Found at run time: no
// X11 or GLX headers, nothing where SDL draws through EGL or another window system.
class SubBufferCopy {
public:
    // Leaves copy null, and Available false, unless every check passes. The GLX calls ask about
    // the current context, so Init makes its own current first.
    void Find() {
        const char* driver = SDL_GetCurrentVideoDriver();
        if (driver == nullptr || std::strcmp(driver, "x11") != 0) return;
        currentDisplay = reinterpret_cast<GetDisplay>(SDL_GL_GetProcAddress("glXGetCurrentDisplay"));
        currentDrawable = reinterpret_cast<GetDrawable>(SDL_GL_GetProcAddress("glXGetCurrentDrawable"));
        auto currentContext = reinterpret_cast<GetContext>(SDL_GL_GetProcAddress("glXGetCurrentContext"));
        auto queryContext = reinterpret_cast<QueryContext>(SDL_GL_GetProcAddress("glXQueryContext"));
        auto extensions =
            reinterpret_cast<QueryExtensions>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
        if (!currentDisplay || !currentDrawable || !currentContext || !queryContext || !extensions) return;
        void* display = currentDisplay();
        void* context = currentContext();
        if (display == nullptr || context == nullptr) return;
        constexpr int GlxScreen = 0x800C;
        int screen = 0;
        // Extensions are listed per screen, so this finds the one that the current context belongs
        // to.
        queryContext(display, context, GlxScreen, &screen);
        const char* names = extensions(display, screen);
        // The name is checked before the lookup because GLX may return an address even for a
        // function that it does not support.
        if (names == nullptr || !HasWord(names, "GLX_MESA_copy_sub_buffer")) return;
        copy = reinterpret_cast<Copy>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
    }
    bool Available() const { return copy != nullptr; }
    // `part` in pixels from the top-left of a drawable `height` tall.
    void Run(const PixelRect& part, int height) const {
        // Rounds outwards so that partly covered pixels are copied too, and flips y because GLX
        // counts from the bottom. With height 960, a part from y 100.5 to 150.5 becomes rows 100
        // to 151, so the copy starts at 960 - 151 = 809 and is 51 tall.
        const int x = static_cast<int>(std::floor(part.x)), top = static_cast<int>(std::floor(part.y));
        const int right = static_cast<int>(std::ceil(part.Right()));
        const int bottom = static_cast<int>(std::ceil(part.Bottom()));
        copy(currentDisplay(), currentDrawable(), x, height - bottom, right - x, bottom - top);
    }

private:
    using GetDisplay = void* (*)();
    using GetDrawable = unsigned long (*)();
    using GetContext = void* (*)();
    using QueryContext = int (*)(void*, void*, int, int*);
    using QueryExtensions = const char* (*)(void*, int);
    using Copy = void (*)(void*, unsigned long, int, int, int, int);

    static bool HasWord(const char* list, const char* word) {
        const std::size_t length = std::strlen(word);
        // A match counts only between spaces or the ends of the list; a plain search would also
        // accept a longer name that contains the word. The start is tested first, so at[-1] is not
        // read before the list.
        for (const char* at = std::strstr(list, word); at != nullptr; at = std::strstr(at + 1, word))
            if ((at == list || at[-1] == ' ') && (at[length] == ' ' || at[length] == '\0')) return true;
        return false;
    }

    GetDisplay currentDisplay = nullptr;
    GetDrawable currentDrawable = nullptr;
    Copy copy = nullptr;
};
}  // namespace

namespace {
// Some message boxes (X11's) draw each line as it comes, however wide: a long line is broken at
// spaces into lines of about `width` characters.
std::string Wrapped(const std::string& text, std::size_t width) {
    // Once the current line holds width characters, its last space is turned into a newline, so
    // the length of the text stays the same. With width 8, "hello big world" ends up as three
    // lines: the first break comes at "hello bi", the second at "big worl".
    std::string out;
    std::size_t lineStart = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        out += text[at];
        // The text's own line breaks restart the count.
        if (text[at] == '\n') lineStart = out.size();
        if (out.size() - lineStart >= width) {
            const std::size_t space = out.rfind(' ');
            // A space before the line's start belongs to an earlier line. A word longer than width
            // therefore stays whole, and the break comes at the next space.
            if (space != std::string::npos && space > lineStart) {
                out[space] = '\n';
                lineStart = space + 1;
            }
        }
    }
    return out;
}
}  // namespace

void SdlPlatform::ShowErrorBox(const std::string& title, const std::string& text) {
    // These drivers show nothing on a screen, so no box is tried.
    const char* driver = SDL_getenv("SDL_VIDEODRIVER");
    if (driver != nullptr && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0))
        return;
    const std::string shown = Wrapped(text, 72);
    // The current GL window, if there is one, becomes the box's parent; with null the box stands
    // alone.
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), shown.c_str(),
                                 SDL_GL_GetCurrentWindow()) != 0)
        std::fprintf(stderr, "stackfold: the message box could not be shown: %s\n", SDL_GetError());
}

// Holds the state behind SdlPlatform. SDL events are translated into pending and leave it in order
// through PollEvent; Shutdown releases the SDL objects so that Init can run again.
struct SdlPlatform::Impl {
    PlatformConfig config;
    // Set only after SDL_Init succeeds; it decides whether Shutdown calls SDL_Quit and clears
    // platformRunning.
    bool sdlStarted = false;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    GraphicsApi graphics = GraphicsApi::None;
    std::string dataPath;
    std::deque<PlatformEvent> pending;
    // The finger that drives the pointer; empty while no touch does.
    std::optional<SDL_FingerID> primaryFinger;
    // Drawable pixels; wheel events take their position from here.
    glm::vec2 lastPointer{0.0f};
    bool mouseDown = false;
    Uint64 startCounter = 0;
    std::unique_ptr<SdlHaptics> haptics;
    std::unique_ptr<SdlShare> share;
    SubBufferCopy subBufferCopy;
    bool exposed = false;

    // The message is built before Shutdown, because quitting SDL takes the driver name away and
    // may replace the error text.
    std::string Fail(const std::string& what) {
        const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "none";
        std::string text = what + " (video driver '" + driver + "'): " + SDL_GetError();
        Shutdown();
        return text;
    }

    // Each step checks or resets its own state, so this can run after a half-finished Init and
    // more than once.
    void Shutdown() {
        // Takes back only its own back ends, and does so before they are destroyed: Share keeps a
        // plain pointer that would otherwise dangle. A back end installed by someone else stays.
        if (Haptics::Backend() == haptics.get()) Haptics::SetBackend(nullptr);
        if (Share::Backend() == share.get()) Share::SetBackend(nullptr);
        // Closes the haptic device while SDL is still running.
        haptics.reset();
        share.reset();
        // The context goes before its window, and both go before SDL_Quit.
        if (context != nullptr) SDL_GL_DeleteContext(context);
        if (window != nullptr) SDL_DestroyWindow(window);
        context = nullptr;
        window = nullptr;
        // The function pointers were looked up for the context just deleted; the next Init finds
        // them afresh.
        subBufferCopy = {};
        graphics = GraphicsApi::None;
        if (sdlStarted) SDL_Quit();
        // Undoes the override from Init, so that a later platform in this process can open a
        // visible window.
        if (sdlStarted && config.headless) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        if (sdlStarted) platformRunning = false;
        sdlStarted = false;
        pending.clear();
        primaryFinger.reset();
        mouseDown = false;
    }

    // On failure neither a window nor a context is left, so Init can call this again for the other
    // API.
    bool CreateWindowAndContext(GraphicsApi api) {
        // Attributes outlast a failed attempt, so each try starts from SDL's defaults. They must
        // be set before the window is created, since SDL picks the window's pixel format from
        // them.
        SDL_GL_ResetAttributes();
        if (api == GraphicsApi::DesktopGL33) {
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        } else {
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        }
        // The renderer draws into its own multisampled framebuffer; the window's needs no depth or MSAA.
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
        if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
        flags |= config.headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
        window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  config.width, config.height, flags);
        if (window == nullptr) return false;
        context = SDL_GL_CreateContext(window);
        if (context == nullptr) {
            // This window was made with the attributes of the refused API; the next attempt needs
            // its own.
            SDL_DestroyWindow(window);
            window = nullptr;
            return false;
        }
        graphics = api;
        return true;
    }

    // Scales mouse coordinates by drawable size over window size: with a window 540 wide and a
    // drawable 1080 wide, x 100 becomes 200. A zero window size keeps the scale at 1 instead of
    // dividing by zero.
    glm::vec2 ToPixels(float windowX, float windowY) const {
        int ww = 0, wh = 0, dw = 0, dh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        SDL_GL_GetDrawableSize(window, &dw, &dh);
        const float sx = ww > 0 ? static_cast<float>(dw) / ww : 1.0f;
        const float sy = wh > 0 ? static_cast<float>(dh) / wh : 1.0f;
        return {windowX * sx, windowY * sy};
    }

    // SDL reports touches as fractions of the window, so x 0.5 on a drawable 1080 wide becomes
    // 540.
    glm::vec2 TouchToPixels(float x, float y) const {
        int dw = 0, dh = 0;
        SDL_GL_GetDrawableSize(window, &dw, &dh);
        return {x * static_cast<float>(dw), y * static_cast<float>(dh)};
    }

    // Mouse and touch both come through here, which keeps lastPointer current for the wheel.
    void Pointer(PointerPhase phase, glm::vec2 position, PointerSource source, bool pressed) {
        lastPointer = position;
        PointerEvent e;
        e.phase = phase;
        e.position = position;
        e.pressed = pressed;
        e.source = source;
        pending.push_back(e);
    }

    // Turns one SDL event into at most one queued event. Unwanted ones add nothing, which is why
    // PollEvent and WaitForEvent call it in a loop.
    void Translate(const SDL_Event& e) {
        switch (e.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING:
                pending.push_back(QuitRequestedEvent{});
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                pending.push_back(AppPausedEvent{PauseReason::Background});
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                pending.push_back(AppResumedEvent{PauseReason::Background});
                break;
            case SDL_WINDOWEVENT:
                TranslateWindow(e.window);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Other buttons are dropped before mouseDown changes, so a right click during a
                // left drag does not end the drag.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                mouseDown = e.type == SDL_MOUSEBUTTONDOWN;
                Pointer(mouseDown ? PointerPhase::Down : PointerPhase::Up, ToPixels(e.button.x, e.button.y),
                        PointerSource::Mouse, mouseDown);
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                // The held state comes from the motion event itself, so it belongs to the moment
                // of the move.
                Pointer(PointerPhase::Move, ToPixels(e.motion.x, e.motion.y), PointerSource::Mouse,
                        (e.motion.state & SDL_BUTTON_LMASK) != 0);
                break;
            case SDL_MOUSEWHEEL: {
                if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
                // Where the system reverses scrolling, SDL marks the event as flipped and the sign
                // is turned back, so +y keeps its meaning: a flipped -1 becomes +1.
                const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                PointerEvent w;
                w.phase = PointerPhase::Wheel;
                w.position = lastPointer;
                w.wheelDelta = {e.wheel.preciseX * flip, e.wheel.preciseY * flip};
                w.pressed = mouseDown;
                w.source = PointerSource::Mouse;
                pending.push_back(w);
                break;
            }
            case SDL_FINGERDOWN:
                // Further fingers are ignored while one drives the pointer.
                if (primaryFinger) break;
                primaryFinger = e.tfinger.fingerId;
                Pointer(PointerPhase::Down, TouchToPixels(e.tfinger.x, e.tfinger.y), PointerSource::Touch,
                        true);
                break;
            case SDL_FINGERMOTION:
                // An empty optional equals no finger id, so motion without a primary finger is
                // dropped as well.
                if (primaryFinger != e.tfinger.fingerId) break;
                Pointer(PointerPhase::Move, TouchToPixels(e.tfinger.x, e.tfinger.y), PointerSource::Touch,
                        true);
                break;
            case SDL_FINGERUP:
                if (primaryFinger != e.tfinger.fingerId) break;
                // The next finger to come down takes over; one already resting on the screen does
                // not, as its later motion still fails the id check.
                primaryFinger.reset();
                Pointer(PointerPhase::Up, TouchToPixels(e.tfinger.x, e.tfinger.y), PointerSource::Touch,
                        false);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                const Key key = KeyFromSdl(e.key.keysym.sym);
                // Keys without an engine name are left out, so Key::Unknown is never queued here.
                if (key == Key::Unknown) break;
                pending.push_back(KeyEvent{key, e.type == SDL_KEYDOWN, e.key.repeat != 0,
                                           ModifiersFromSdl(e.key.keysym.mod)});
                break;
            }
            case SDL_TEXTINPUT:
                // Typed text arrives apart from the key events, so one key press can lead to both
                // a KeyEvent and this.
                pending.push_back(TextInputEvent{e.text.text});
                break;
            default:
                break;
        }
    }

    void TranslateWindow(const SDL_WindowEvent& w) {
        switch (w.event) {
            // SDL sends this for changes made by the user and by the program alike. Both sizes are
            // asked for afresh, since the event carries only one of them.
            case SDL_WINDOWEVENT_SIZE_CHANGED: {
                WindowResizedEvent r;
                SDL_GetWindowSize(window, &r.windowSize.x, &r.windowSize.y);
                SDL_GL_GetDrawableSize(window, &r.drawableSize.x, &r.drawableSize.y);
                pending.push_back(r);
                break;
            }
            case SDL_WINDOWEVENT_EXPOSED:
                // A flag rather than a queued event: several exposures before the next TakeExposed
                // count as one.
                exposed = true;
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                pending.push_back(AppPausedEvent{PauseReason::FocusChanged});
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                pending.push_back(AppResumedEvent{PauseReason::FocusChanged});
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
                pending.push_back(AppPausedEvent{PauseReason::Minimized});
                break;
            case SDL_WINDOWEVENT_RESTORED:
                pending.push_back(AppResumedEvent{PauseReason::Minimized});
                break;
            default:
                break;
        }
    }
};

SdlPlatform::SdlPlatform() : impl_(std::make_unique<Impl>()) {}

// The first source that gives a path wins: the override, the environment variable, SDL's
// preference folder, then the temporary folder. An empty variable counts as unset.
std::string SdlPlatform::DataPathFor(const PlatformConfig& config) {
    std::string path = config.dataPathOverride;
    if (path.empty()) {
        if (const char* env = std::getenv("STACKFOLD_DATA_PATH"); env != nullptr && *env != '\0') path = env;
    }
    if (path.empty()) {
        if (char* pref = SDL_GetPrefPath("Stackfold", "Stackfold")) {
            path = pref;
            // SDL allocated this string, so SDL has to free it.
            SDL_free(pref);
        }
    }
    if (path.empty()) path = (std::filesystem::temp_directory_path() / "Stackfold").string();
    while (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
    // With an error code the call reports failure without throwing; the path is returned even if
    // the folder could not be made.
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    return path;
}
// Creates the data folder on the way, through DataPathFor, but not the cache folder itself.
std::filesystem::path SdlPlatform::CacheFolderFor(const PlatformConfig& config) {
    return std::filesystem::path(DataPathFor(config)) / "cache";
}

SdlPlatform::~SdlPlatform() {
    Shutdown();
}

// The order matters: hints, SDL, window and context, then the services that build on them.
// Failures from SDL_Init on go through Fail, which undoes what was started; the two early refusals
// change nothing, so a running platform carries on.
PlatformInitResult SdlPlatform::Init(const PlatformConfig& config) {
    Impl& m = *impl_;
    if (m.sdlStarted) return {false, "The platform is already running"};
    if (platformRunning) return {false, "Another SdlPlatform is running; SDL allows one per process"};
    m.config = config;
    if (config.headless) {
        // The offscreen driver renders through EGL without a display server; it must be chosen
        // before SDL_Init, and over any SDL_VIDEODRIVER in the environment.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    }
    // The counterpart of the touch filter in Translate: it keeps SDL from making touches out of
    // mouse events, which would drive the pointer twice.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return {false, m.Fail("SDL could not start its video system")};
    // Both flags are set before the next step that can fail, so that Fail quits SDL and lets
    // another platform start.
    m.sdlStarted = true;
    platformRunning = true;
    SDL_InitSubSystem(SDL_INIT_HAPTIC);  // optional: no haptic device is not an error

    if (!m.CreateWindowAndContext(GraphicsApi::DesktopGL33)) {
        // Kept now because a second attempt replaces SDL's error text; the message can then hold
        // both.
        const std::string desktopError = SDL_GetError();
        if (!config.allowGlesFallback || !m.CreateWindowAndContext(GraphicsApi::GLES30)) {
            return {false, m.Fail("No OpenGL 3.3 core or OpenGL ES 3.0 context could be created (" +
                                  desktopError + ")")};
        }
    }
    SDL_GL_MakeCurrent(m.window, m.context);
    // The swap interval applies to the current context, so this has to follow SDL_GL_MakeCurrent.
    SDL_GL_SetSwapInterval(config.vsync ? 1 : 0);
    // With vsync the swap paces the loop: every frame is shown by a swap.
    if (!config.vsync) m.subBufferCopy.Find();
    // The zero point of TimeSeconds.
    m.startCounter = SDL_GetPerformanceCounter();
    m.dataPath = DataPathFor(config);

    m.haptics = std::make_unique<SdlHaptics>();
    if (m.haptics->IsOpen()) {
        Haptics::SetBackend(m.haptics.get());
    } else {
        // Dropped so that HasHapticDevice can go by the pointer alone.
        m.haptics.reset();
    }
    // Needs the data path, so it comes after DataPathFor.
    m.share = std::make_unique<SdlShare>(m.dataPath);
    Share::SetBackend(m.share.get());
    return {true, {}};
}

void SdlPlatform::Shutdown() {
    impl_->Shutdown();
}
bool SdlPlatform::IsRunning() const {
    // Init ends either with a window or with none, so the window alone tells.
    return impl_->window != nullptr;
}

// Hands out queued events first and asks SDL only when none is left, stopping at the first one
// that translates into something. On false, out is unchanged.
bool SdlPlatform::PollEvent(PlatformEvent& out) {
    Impl& m = *impl_;
    if (!m.sdlStarted) return false;
    SDL_Event e;
    while (m.pending.empty() && SDL_PollEvent(&e)) m.Translate(e);
    if (m.pending.empty()) return false;
    out = std::move(m.pending.front());
    m.pending.pop_front();
    return true;
}

// Takes nothing from the queue: the event that ends the wait stays in pending for PollEvent.
bool SdlPlatform::WaitForEvent(int timeoutMs) {
    Impl& m = *impl_;
    if (!m.pending.empty()) return true;
    if (!m.sdlStarted) return false;
    // A fixed deadline keeps ignored events from stretching the wait: with a timeout of 100 ms and
    // an ignored event after 30, the next wait gets 70. A negative timeout counts as 0.
    const Uint64 deadline = SDL_GetTicks64() + static_cast<Uint64>(std::max(timeoutMs, 0));
    SDL_Event e;
    while (m.pending.empty()) {
        const Uint64 now = SDL_GetTicks64();
        const int left = now >= deadline ? 0 : static_cast<int>(deadline - now);
        if (!SDL_WaitEventTimeout(&e, left)) break;
        m.Translate(e);
        // At the deadline one waiting event is still looked at, then the loop ends, so a stream of
        // ignored events cannot hold it.
        if (left == 0) break;
    }
    return !m.pending.empty();
}

void SdlPlatform::SwapBuffers() {
    if (impl_->window != nullptr) SDL_GL_SwapWindow(impl_->window);
}

// False means that nothing was shown, so the frame still needs a full swap. The drawable's height
// is passed on for turning y over.
bool SdlPlatform::PresentPart(const PixelRect& part) {
    const Impl& m = *impl_;
    if (m.window == nullptr || !m.subBufferCopy.Available()) return false;
    m.subBufferCopy.Run(part, DrawableSize().y);
    return true;
}

bool SdlPlatform::TakeExposed() {
    // Reads and clears in one step, so an exposure is reported once.
    return std::exchange(impl_->exposed, false);
}

glm::ivec2 SdlPlatform::WindowSize() const {
    glm::ivec2 size(0);
    if (impl_->window != nullptr) SDL_GetWindowSize(impl_->window, &size.x, &size.y);
    return size;
}

// In pixels, which can be more than WindowSize on high-DPI screens; 0 by 0 without a window.
glm::ivec2 SdlPlatform::DrawableSize() const {
    glm::ivec2 size(0);
    if (impl_->window != nullptr) SDL_GL_GetDrawableSize(impl_->window, &size.x, &size.y);
    return size;
}

GraphicsApi SdlPlatform::Graphics() const {
    return impl_->graphics;
}
bool SdlPlatform::IsHeadless() const {
    return impl_->config.headless;
}
std::string SdlPlatform::PersistentDataPath() const {
    return impl_->dataPath;
}

int SdlPlatform::DisplayRefreshRate() const {
    SDL_DisplayMode mode{};
    const int display = impl_->window != nullptr ? SDL_GetWindowDisplayIndex(impl_->window) : 0;
    // A failed display index falls back to the first display. The rate is 60 when the query fails
    // or SDL reports 0, its value for an unknown rate.
    if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) != 0 || mode.refresh_rate <= 0) return 60;
    return mode.refresh_rate;
}

// Nothing is held back at the edges: the whole drawable counts, and it is empty without a window.
PixelRect SdlPlatform::SafeArea() const {
    const glm::ivec2 size = DrawableSize();
    return {0.0f, 0.0f, static_cast<float>(size.x), static_cast<float>(size.y)};
}

std::string SdlPlatform::DeviceModel() const {
    return ReadDeviceModel();
}
void SdlPlatform::StartTextInput() {
    SDL_StartTextInput();
}
void SdlPlatform::StopTextInput() {
    SDL_StopTextInput();
}

double SdlPlatform::TimeSeconds() const {
    // The counters are subtracted as integers first, which keeps digits that large raw values
    // could lose as doubles.
    return static_cast<double>(SDL_GetPerformanceCounter() - impl_->startCounter) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

const PlatformConfig& SdlPlatform::Config() const {
    return impl_->config;
}
std::string SdlPlatform::VideoDriver() const {
    const char* driver = SDL_GetCurrentVideoDriver();
    // The name is null while no video driver is running, and a std::string must not be built from
    // null.
    return driver != nullptr ? driver : "";
}
bool SdlPlatform::HasHapticDevice() const {
    return impl_->haptics != nullptr;
}

}  // namespace Engine
