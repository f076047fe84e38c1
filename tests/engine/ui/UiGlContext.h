// The UI tests' offscreen GL context: the shared one.
#pragma once

#include "tests/common/OffscreenGl.h"

namespace Engine::Testing {
using UiGlContext = OffscreenGl;
}
