// The html5 callbacks, the WebGL2 context and the page services. Only the first finger down drives
// the pointer; touches are not passed on as mouse events (the callbacks take the default action), so
// a tap is never seen twice.
#include "engine/platform/web/WebPlatform.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <deque>
#include <optional>

#include "engine/core/Application.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Share.h"
#include "engine/platform/web/WebKeys.h"
#include "engine/platform/web/WebStorage.h"

// clang-format off
EM_JS(void, stackfold_web_safe_area, (float* insets), {
    // The page's #safe-area element is padded with env(safe-area-inset-*): its paddings are the
    // insets in CSS pixels (top, right, bottom, left).
    var probe = document.getElementById("safe-area");
    var style = probe ? getComputedStyle(probe) : null;
    var names = ["paddingTop", "paddingRight", "paddingBottom", "paddingLeft"];
    for (var i = 0; i < 4; i++) HEAPF32[(insets >> 2) + i] = style ? (parseFloat(style[names[i]]) || 0) : 0;
});
EM_JS(void, stackfold_web_canvas_origin, (const char* selector, float* origin), {
    var canvas = document.querySelector(UTF8ToString(selector));
    var rect = canvas ? canvas.getBoundingClientRect() : {left: 0, top: 0};
    HEAPF32[origin >> 2] = rect.left;
    HEAPF32[(origin >> 2) + 1] = rect.top;
});
EM_JS(int, stackfold_web_refresh_rate, (), {
    return Module["stackfoldRefreshRate"] || 60;
});
EM_JS(void, stackfold_web_device_model, (char* out, int size), {
    var data = navigator.userAgentData;
    var text = data && data.platform ? data.platform + (data.mobile ? " phone" : "") : navigator.platform;
    stringToUTF8("Browser on " + (text || "an unknown device"), out, size);
});
EM_JS(void, stackfold_web_vibrate, (int ms), {
    // Before the first tap the browser refuses with a console error: a finger held for the first pick
    // has not tapped yet (a touch starts counting when it is lifted).
    var tapped = !navigator.userActivation || navigator.userActivation.hasBeenActive;
    if (navigator.vibrate && tapped) navigator.vibrate(ms);
});
EM_JS(int, stackfold_web_share, (const char* textPointer), {
    // 1: the share sheet was asked, 2: the clipboard was asked, 0: the browser offers neither. Both
    // answer later; a refusal is reported as a warning, the text stays in the log.
    var text = UTF8ToString(textPointer);
    function copy() {
        if (navigator.clipboard && navigator.clipboard.writeText) {
            navigator.clipboard.writeText(text).catch(function (e) { console.warn("Share: the clipboard refused the text: " + e); });
            return true;
        }
        return false;
    }
    if (navigator.share) {
        navigator.share({text: text}).catch(function (e) {
            if (!(e && e.name === "AbortError")) copy();
        });
        return 1;
    }
    return copy() ? 2 : 0;
});
// clang-format on

namespace Engine {

namespace {

class WebHaptics final : public IHapticsBackend {
public:
    void Play(HapticPulse pulse) override {
        static constexpr int ms[] = {10, 20, 35, 80};  // light, medium, heavy, failure
        // The pulse is used as an index, so the enum values must run from 0 to 3 in the order of
        // the table; a new pulse needs a new entry.
        stackfold_web_vibrate(ms[static_cast<int>(pulse)]);
    }
};

class WebShare final : public IShareBackend {
public:
    ShareResult ShareText(const std::string& text) override {
        ShareResult result;
        // The cases are the return codes of stackfold_web_share: 1 for the sheet, 2 for the
        // clipboard.
        switch (stackfold_web_share(text.c_str())) {
            case 1:
                result.message = "Shared text handed to the browser's share sheet";
                break;
            case 2:
                result.copiedToClipboard = true;
                result.message = "Shared text copied to the clipboard";
                break;
            default:
                result.message =
                    "Shared text not sent: this browser offers neither sharing nor the clipboard";
                break;
        }
        return result;
    }
};

}  // namespace

struct WebPlatform::Impl {
    std::string canvas;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    std::deque<PlatformEvent> pending;
    glm::ivec2 windowSize{0};
    glm::ivec2 drawableSize{0};
    glm::vec2 canvasOrigin{0.0f};
    PixelRect safeArea;
    std::optional<long> primaryTouch;
    bool mouseDown = false;
    glm::vec2 lastPointer{0.0f};
    double startMs = 0;
    WebHaptics haptics;
    WebShare share;
    bool contextLost = false;
    bool contextRestored = false;  // until the page has rebuilt what it draws with
    bool exposed = false;          // the next frame is drawn and shown whole

    // Fits the canvas's pixels to its CSS size times the device pixel ratio; true when they changed.
    bool Measure() {
        double cssW = 0, cssH = 0;
        emscripten_get_element_css_size(canvas.c_str(), &cssW, &cssH);
        const double ratio = emscripten_get_device_pixel_ratio();
        const glm::ivec2 css(static_cast<int>(std::lround(cssW)), static_cast<int>(std::lround(cssH)));
        // At least 1 by 1, so a collapsed or hidden canvas still gets a valid size. A canvas of
        // 390 by 844 CSS pixels at a ratio of 3 becomes 1170 by 2532.
        const glm::ivec2 pixels(std::max(1L, std::lround(cssW * ratio)),
                                std::max(1L, std::lround(cssH * ratio)));
        float origin[2] = {0, 0};
        stackfold_web_canvas_origin(canvas.c_str(), origin);
        // Origin and safe area are refreshed before the size comparison, because both can change
        // while the size stays the same.
        canvasOrigin = {origin[0], origin[1]};
        MeasureSafeArea(ratio, pixels);
        // Setting a canvas's size clears its contents even when the numbers are equal, so an
        // unchanged size must not get that far.
        if (css == windowSize && pixels == drawableSize) return false;
        windowSize = css;
        drawableSize = pixels;
        emscripten_set_canvas_element_size(canvas.c_str(), pixels.x, pixels.y);
        return true;
    }

    // Read on every resize (turning the phone changes the insets), not every frame: it costs a style pass.
    void MeasureSafeArea(double ratio, glm::ivec2 pixels) {
        float insets[4] = {0, 0, 0, 0};  // top, right, bottom, left in CSS pixels
        stackfold_web_safe_area(insets);
        const float scale = static_cast<float>(ratio);
        const float left = insets[3] * scale, top = insets[0] * scale;
        // Position first, then size. At a ratio of 3 with 47 on top and 34 at the bottom, a height
        // of 2532 gives a top of 141 and a height of 2532 - 141 - 102 = 2289. Insets larger than
        // the canvas give 0, not a negative size.
        safeArea = {left, top, std::max(0.0f, pixels.x - left - insets[1] * scale),
                    std::max(0.0f, pixels.y - top - insets[2] * scale)};
    }

    // Turns viewport coordinates into drawable pixels from the canvas corner. With the canvas at x
    // 10 and a scale of 3, clientX 110 becomes 300. Before a size is known the scale is 1, which
    // avoids a division by zero. Results can lie outside the canvas, since moves and releases are
    // heard on the whole window.
    glm::vec2 ToPixels(long clientX, long clientY) const {
        const float sx = windowSize.x > 0 ? static_cast<float>(drawableSize.x) / windowSize.x : 1.0f;
        const float sy = windowSize.y > 0 ? static_cast<float>(drawableSize.y) / windowSize.y : 1.0f;
        return {(static_cast<float>(clientX) - canvasOrigin.x) * sx,
                (static_cast<float>(clientY) - canvasOrigin.y) * sy};
    }

    void Pointer(PointerPhase phase, glm::vec2 position, PointerSource source, bool pressed) {
        lastPointer = position;
        pending.push_back(PointerEvent{phase, position, glm::vec2(0.0f), pressed, source});
    }

    static Impl& From(void* user) { return *static_cast<Impl*>(user); }

    static EM_BOOL OnResize(int, const EmscriptenUiEvent*, void* user) {
        Impl& m = From(user);
        // Queued only if Measure() saw a change, so a resize that leaves the canvas alone causes
        // no event.
        if (m.Measure()) m.pending.push_back(WindowResizedEvent{m.windowSize, m.drawableSize});
        return EM_FALSE;
    }

    // A turn may move the notch without changing the canvas's size: the safe area is read again.
    static EM_BOOL OnOrientation(int, const EmscriptenOrientationChangeEvent*, void* user) {
        Impl& m = From(user);
        if (m.Measure()) m.pending.push_back(WindowResizedEvent{m.windowSize, m.drawableSize});
        return EM_FALSE;
    }

    static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* user) {
        Impl& m = From(user);
        if (m.contextLost) return EM_FALSE;  // nothing is shown: a press would act unseen
        const glm::vec2 at = m.ToPixels(e->clientX, e->clientY);
        switch (type) {
            case EMSCRIPTEN_EVENT_MOUSEDOWN:
                if (e->button != 0) return EM_FALSE;
                m.mouseDown = true;
                m.Pointer(PointerPhase::Down, at, PointerSource::Mouse, true);
                return EM_TRUE;
            case EMSCRIPTEN_EVENT_MOUSEUP:
                if (e->button != 0 || !m.mouseDown) return EM_FALSE;
                m.mouseDown = false;
                m.Pointer(PointerPhase::Up, at, PointerSource::Mouse, false);
                return EM_TRUE;
            default:
                if (m.primaryTouch) return EM_FALSE;
                m.Pointer(PointerPhase::Move, at, PointerSource::Mouse, (e->buttons & 1) != 0);
                return EM_FALSE;
        }
    }

    static EM_BOOL OnWheel(int, const EmscriptenWheelEvent* e, void* user) {
        Impl& m = From(user);
        // Pixel deltas are about 100 per notch, line deltas about 3; +y is away from the user.
        const double perStep = e->deltaMode == DOM_DELTA_PIXEL  ? 100.0
                               : e->deltaMode == DOM_DELTA_LINE ? 3.0
                                                                : 1.0;
        PointerEvent w;
        w.phase = PointerPhase::Wheel;
        w.position = m.lastPointer;
        // The browser counts deltaY as positive when scrolling down, hence the minus sign: 200 in
        // pixel mode becomes -2 steps.
        w.wheelDelta = {static_cast<float>(e->deltaX / perStep), static_cast<float>(-e->deltaY / perStep)};
        w.pressed = m.mouseDown;
        w.source = PointerSource::Mouse;
        m.pending.push_back(w);
        return EM_TRUE;
    }

    static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* user) {
        Impl& m = From(user);
        if (m.contextLost) {
            m.primaryTouch.reset();
            return EM_TRUE;
        }
        for (int i = 0; i < e->numTouches; ++i) {
            const EmscriptenTouchPoint& t = e->touches[i];
            if (!t.isChanged) continue;
            const glm::vec2 at = m.ToPixels(t.clientX, t.clientY);
            if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
                if (m.primaryTouch) continue;
                m.primaryTouch = t.identifier;
                m.Pointer(PointerPhase::Down, at, PointerSource::Touch, true);
            } else if (m.primaryTouch == t.identifier) {
                if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
                    m.Pointer(PointerPhase::Move, at, PointerSource::Touch, true);
                } else if (type == EMSCRIPTEN_EVENT_TOUCHCANCEL) {
                    // The browser took the touch away (a gesture of its own, a call): no release,
                    // so no drop and no click.
                    m.primaryTouch.reset();
                    m.Pointer(PointerPhase::Cancel, at, PointerSource::Touch, false);
                } else {
                    m.primaryTouch.reset();
                    m.Pointer(PointerPhase::Up, at, PointerSource::Touch, false);
                }
            }
        }
        // No emulated mouse events, no scrolling or zooming of the page. A cancel cannot be
        // prevented: the browser reports an attempt as an error.
        return type == EMSCRIPTEN_EVENT_TOUCHCANCEL ? EM_FALSE : EM_TRUE;
    }

    static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* user) {
        Impl& m = From(user);
        const Key key = KeyFromWebCode(e->code);
        const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
        // A letter key queues two events, this one for the physical key and then a TextInputEvent
        // with the typed character.
        if (key != Key::Unknown)
            m.pending.push_back(KeyEvent{key, down, e->repeat != 0,
                                         KeyModifiers{e->shiftKey != 0, e->ctrlKey != 0, e->altKey != 0}});
        // With Ctrl, Alt or Meta held the press counts as a command and yields no text. A repeated
        // keydown does yield text again.
        const bool typed = down && !e->ctrlKey && !e->altKey && !e->metaKey && IsTypedCharacter(e->key);
        if (typed) m.pending.push_back(TextInputEvent{e->key});
        // The browser keeps its own shortcuts (reload, developer tools); keys the game reads stay here.
        const bool browserShortcut = e->ctrlKey || e->metaKey || (key >= Key::F1 && key <= Key::F12);
        // EM_TRUE suppresses the browser's default action, so Tab does not move the focus and
        // Space does not scroll the page.
        return (typed || key != Key::Unknown) && !browserShortcut ? EM_TRUE : EM_FALSE;
    }

    static EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
        // A hidden page gets no more frames, so the pause (and the game's save) runs here and now,
        // and the data folder is written to the browser's storage at once.
        Application::NotifyPause(e->hidden != 0);
        // After NotifyPause(), so that whatever the pause saved is part of what gets written.
        if (e->hidden) WebStorage::SyncNow();
        return EM_FALSE;
    }

    // The browser drops the context of a background tab or after a GPU reset. Answering true turns
    // its default away, which is what lets it give the context back; until then the game is paused
    // and takes no input.
    static EM_BOOL OnContextLost(int, const void*, void* user) {
        Impl& m = From(user);
        m.contextLost = true;
        m.contextRestored = false;
        if (m.primaryTouch || m.mouseDown) {
            m.primaryTouch.reset();
            m.mouseDown = false;
        }
        Application::NotifyPause(true);
        return EM_TRUE;
    }

    static EM_BOOL OnContextRestored(int, const void*, void* user) {
        Impl& m = From(user);
        m.contextLost = false;
        m.contextRestored = true;
        m.exposed = true;
        emscripten_webgl_make_context_current(m.context);
        return EM_TRUE;
    }

    std::string Install() {
        const char* c = canvas.c_str();
        const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
        const char* document = EMSCRIPTEN_EVENT_TARGET_DOCUMENT;
        bool ok = emscripten_set_resize_callback(window, this, false, &OnResize) == EMSCRIPTEN_RESULT_SUCCESS;
        ok = ok && emscripten_set_mousedown_callback(c, this, false, &OnMouse) == EMSCRIPTEN_RESULT_SUCCESS;
        // Up and move on the window: a drag that leaves the canvas still ends.
        ok =
            ok && emscripten_set_mouseup_callback(window, this, false, &OnMouse) == EMSCRIPTEN_RESULT_SUCCESS;
        ok = ok &&
             emscripten_set_mousemove_callback(window, this, false, &OnMouse) == EMSCRIPTEN_RESULT_SUCCESS;
        ok = ok && emscripten_set_wheel_callback(c, this, false, &OnWheel) == EMSCRIPTEN_RESULT_SUCCESS;
        ok = ok && emscripten_set_touchstart_callback(c, this, false, &OnTouch) == EMSCRIPTEN_RESULT_SUCCESS;
        ok = ok && emscripten_set_touchmove_callback(c, this, false, &OnTouch) == EMSCRIPTEN_RESULT_SUCCESS;
        ok = ok && emscripten_set_touchend_callback(c, this, false, &OnTouch) == EMSCRIPTEN_RESULT_SUCCESS;
        ok = ok && emscripten_set_touchcancel_callback(c, this, false, &OnTouch) == EMSCRIPTEN_RESULT_SUCCESS;
        ok =
            ok && emscripten_set_keydown_callback(document, this, false, &OnKey) == EMSCRIPTEN_RESULT_SUCCESS;
        ok = ok && emscripten_set_keyup_callback(document, this, false, &OnKey) == EMSCRIPTEN_RESULT_SUCCESS;
        ok = ok && emscripten_set_visibilitychange_callback(this, false, &OnVisibility) ==
                       EMSCRIPTEN_RESULT_SUCCESS;
        // Not every browser has orientation events; the resize callback covers those.
        emscripten_set_orientationchange_callback(this, false, &OnOrientation);
        ok = ok && emscripten_set_webglcontextlost_callback(c, this, false, &OnContextLost) ==
                       EMSCRIPTEN_RESULT_SUCCESS;
        ok = ok && emscripten_set_webglcontextrestored_callback(c, this, false, &OnContextRestored) ==
                       EMSCRIPTEN_RESULT_SUCCESS;
        return ok ? std::string() : "the page refused an input callback";
    }

    void Uninstall() {
        // Removes every listener registered through the html5 API in this program, not just the
        // ones from Install().
        emscripten_html5_remove_all_event_listeners();
        // The back ends are members of this object and must not stay installed once it is gone.
        // The comparison leaves alone a back end that someone else has installed since.
        if (Haptics::Backend() == &haptics) Haptics::SetBackend(nullptr);
        if (Share::Backend() == &share) Share::SetBackend(nullptr);
        if (context != 0) emscripten_webgl_destroy_context(context);
        // Makes a second call skip the context.
        context = 0;
    }
};

WebPlatform::WebPlatform() : impl_(std::make_unique<Impl>()) {}

WebPlatform::~WebPlatform() {
    // Must run while impl_ is still alive, because a callback firing afterwards would use a
    // dangling pointer.
    impl_->Uninstall();
}

std::string WebPlatform::Init(const std::string& canvasSelector) {
    Impl& m = *impl_;
    m.canvas = canvasSelector;
    m.startMs = emscripten_get_now();
    // Gives the canvas its pixel size before the context is created on it. No resize event is
    // queued for this first measurement; the size is read through WindowSize() and DrawableSize().
    m.Measure();

    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    // The renderer draws into its own multisampled framebuffer and copies the result over.
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    // A hint that asks for the power-saving GPU on machines that have two.
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_LOW_POWER;
    m.context = emscripten_webgl_create_context(m.canvas.c_str(), &attributes);
    // Failure can be 0 or a negative code, so a test for 0 alone would miss some.
    if (m.context <= 0) return "this browser offers no WebGL2 context";
    emscripten_webgl_make_context_current(m.context);

    // An empty string means success. The back ends below are installed only once all input
    // callbacks are in place.
    if (std::string error = m.Install(); !error.empty()) return error;
    Haptics::SetBackend(&m.haptics);
    Share::SetBackend(&m.share);
    return {};
}

bool WebPlatform::PollEvent(PlatformEvent& out) {
    Impl& m = *impl_;
    // When nothing is queued, out is left as it was.
    if (m.pending.empty()) return false;
    out = std::move(m.pending.front());
    m.pending.pop_front();
    return true;
}

bool WebPlatform::WaitForEvent(int) {
    // Ignores the timeout: events are delivered on the browser's main thread, so blocking here
    // would keep the awaited event from arriving.
    return !impl_->pending.empty();
}

glm::ivec2 WebPlatform::WindowSize() const {
    return impl_->windowSize;
}
glm::ivec2 WebPlatform::DrawableSize() const {
    return impl_->drawableSize;
}
std::string WebPlatform::PersistentDataPath() const {
    return WebStorage::DataFolder;
}
int WebPlatform::DisplayRefreshRate() const {
    return stackfold_web_refresh_rate();
}

bool WebPlatform::ContextLost() const {
    return impl_->contextLost;
}

bool WebPlatform::TakeContextRestored() {
    const bool restored = impl_->contextRestored;
    impl_->contextRestored = false;
    return restored;
}

bool WebPlatform::TakeExposed() {
    const bool exposed = impl_->exposed;
    impl_->exposed = false;
    return exposed;
}

PixelRect WebPlatform::SafeArea() const {
    // As of the last Measure(), in drawable pixels.
    return impl_->safeArea;
}

std::string WebPlatform::DeviceModel() const {
    char name[128] = {};
    stackfold_web_device_model(name, sizeof(name));
    return name;
}

double WebPlatform::TimeSeconds() const {
    // Milliseconds since Init() turned into seconds: 2500 ms gives 2.5.
    return (emscripten_get_now() - impl_->startMs) / 1000.0;
}

}  // namespace Engine
