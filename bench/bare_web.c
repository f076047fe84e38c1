/* The yardstick for the page's start-up figures: the least an emscripten WebGL2 page can do. It
 * makes the canvas's WebGL2 context as the game's page does (no alpha, depth, stencil or
 * antialiasing), clears it in its first animation frame and stops; the moment that frame's work is
 * handed to the browser goes to `window.bareFirstFrameMs` (performance.now(), as the game's page
 * marks its own first frame). Built with the page by web/Web.cmake into bare-page/. */
#include <GLES3/gl3.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

EM_JS(void, bare_first_frame, (void), { window.bareFirstFrameMs = performance.now(); })
EM_JS(void, bare_failed, (void), { window.bareFailed = 'no WebGL2 context'; })

static void Frame(void) {
    glClearColor(0.11f, 0.15f, 0.25f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    bare_first_frame();
    emscripten_cancel_main_loop();
}

int main(void) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context("#canvas", &attributes);
    if (context <= 0) {
        bare_failed();
        return 1;
    }
    emscripten_webgl_make_context_current(context);
    emscripten_set_main_loop(Frame, 0, 0);
    return 0;
}
