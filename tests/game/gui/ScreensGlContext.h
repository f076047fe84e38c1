// The screen tests' offscreen GL context: the shared one.
#pragma once

#include "tests/common/OffscreenGl.h"

namespace Stackfold::Testing {
using ScreensGlContext = Engine::Testing::OffscreenGl;
}
