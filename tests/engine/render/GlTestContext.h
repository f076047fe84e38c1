// The render tests' offscreen GL context: the shared one.
#pragma once

#include "tests/common/OffscreenGl.h"

namespace Engine::Testing {
using GlTestContext = OffscreenGl;
}
