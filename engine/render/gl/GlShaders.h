// The GL renderer's shader programs: one source per program, prefixed by a version line per target.
#pragma once

#include <string>

namespace Engine {

enum class ShaderTarget { DesktopGL33, GLES30 };

namespace GlShaders {

enum class Program { Mesh, Quad, Present, Resolve };
enum class Stage { Vertex, Fragment };

// Resolve needs multisampled textures, which GLES 3.0 and WebGL2 lack.
bool Available(ShaderTarget target, Program program);
// The complete source of one stage: the target's version line, precision, then the shared body.
std::string Source(ShaderTarget target, Program program, Stage stage);

}  // namespace GlShaders
}  // namespace Engine
