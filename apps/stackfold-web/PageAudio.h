// The page's sound output, owned by the page's main() and read by the browser test's probe.
#pragma once

#include "engine/platform/web/WebAudioBackend.h"

namespace Stackfold::App {

const Engine::WebAudioBackend& PageAudio();

}  // namespace Stackfold::App
