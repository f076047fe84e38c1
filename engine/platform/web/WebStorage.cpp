// The C++ side of the browser's data folder: the sync request and the refusal report that
// web/pre.js calls.
#include "engine/platform/web/WebStorage.h"

#include <emscripten/emscripten.h>

#include <string>

#include "engine/log/Debug.h"

extern "C" {
// Called by the page when IndexedDB refuses a write or the first read of the folder.
EMSCRIPTEN_KEEPALIVE void stackfold_web_storage_refused(const char* what) {
    Engine::Debug::LogError(std::string("The browser's storage refused the data folder (") + what +
                            "); the files stay in memory and are written again with the next change");
}
}

namespace Engine {

void WebStorage::SyncNow() {
    EM_ASM({
        if (Module['stackfoldStorage']) Module['stackfoldStorage'].sync();
    });
}

}  // namespace Engine
