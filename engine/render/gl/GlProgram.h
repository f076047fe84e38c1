// Compiles and links one of the renderer's programs for a target, through the program cache when
// there is one. Used by GlRenderer and its passes.
#pragma once

#include <string>

#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/GlProgramCache.h"
#include "engine/render/gl/GlShaders.h"

namespace Engine {

// The linked program, or 0 with `error` saying which program failed and why.
GLuint LinkProgram(ShaderTarget target, GlShaders::Program program, std::string& error,
                   const GlProgramCache* cache = nullptr);

}  // namespace Engine
