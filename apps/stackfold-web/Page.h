// What the page's main() owns and the browser test's probe reads: the sound output, and the
// container of the Main scene now running (null outside it).
#pragma once

#include "engine/platform/web/WebAudioBackend.h"

namespace Engine {
class Container;
}

namespace Stackfold::App {

const Engine::WebAudioBackend& PageAudio();
Engine::Container* PageGame();

}  // namespace Stackfold::App
