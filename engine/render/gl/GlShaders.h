// The GL renderer's shader programs: one source per program, prefixed by a version line per target.
#pragma once

#include <string>

#include "engine/platform/Platform.h"

namespace Engine {

enum class ShaderTarget { DesktopGL33, GLES30 };

// The shaders for the GL a platform's context speaks: GLES 3.0 (and WebGL2) or desktop GL 3.3.
ShaderTarget ShaderTargetFor(GraphicsApi api);

namespace GlShaders {

enum class Program { Mesh, Quad, Present, Resolve };
enum class Stage { Vertex, Fragment };

// Resolve needs multisampled textures, which GLES 3.0 and WebGL2 lack.
bool Available(ShaderTarget target, Program program);
// The complete source of one stage: the target's version line, precision, then the shared body.
std::string Source(ShaderTarget target, Program program, Stage stage);

}  // namespace GlShaders
}  // namespace Engine
