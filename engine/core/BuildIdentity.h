// What tells this build of the program from every other: the GNU build ID the linker writes into
// the executable, in hex. Files that only this build may read back (caches of what its code drew)
// carry it. Empty where the executable has none (other platforms, the browser).
#pragma once

#include <string>

namespace Engine {

const std::string& BuildIdentity();

}  // namespace Engine
