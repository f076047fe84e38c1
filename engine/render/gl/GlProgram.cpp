// Compiling and linking the renderer's programs.
#include "engine/render/gl/GlProgram.h"

namespace Engine {
namespace {

// Builds a GL program from generated shader sources, or takes it from the cache when one is given
// and has it. LinkProgram calls CompileShader for each stage, links the pair and stores the
// result. Both return 0 on failure with the reason in error, and delete the GL objects they made.
GLuint CompileShader(GLenum type, const std::string& source, std::string& error) {
    const GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof(log) - 1, nullptr, log);
        error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GLuint LinkProgram(ShaderTarget target, GlShaders::Program program, std::string& error,
                   const GlProgramCache* cache) {
    using GlShaders::Stage;
    // Indexed by the enum's value, so the order must match GlShaders::Program.
    const char* names[] = {"mesh", "quad", "present", "resolve"};
    const char* name = names[static_cast<int>(program)];
    const std::string vertexSource = GlShaders::Source(target, program, Stage::Vertex);
    const std::string fragmentSource = GlShaders::Source(target, program, Stage::Fragment);
    if (cache)
        if (const GLuint cached = cache->Load(vertexSource, fragmentSource)) return cached;
    const GLuint vs = CompileShader(GL_VERTEX_SHADER, vertexSource, error);
    // Not compiled after a vertex failure, so error keeps that first message, as in "The mesh
    // program does not compile: vertex shader: ...".
    const GLuint fs = vs ? CompileShader(GL_FRAGMENT_SHADER, fragmentSource, error) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        error = std::string("The ") + name + " program does not compile: " + error;
        return 0;
    }
    const GLuint id = glCreateProgram();
    glAttachShader(id, vs);
    glAttachShader(id, fs);
    // Must stay ahead of glLinkProgram, since GL applies program parameters at link time.
    if (cache) cache->PrepareToStore(id);
    glLinkProgram(id);
    // Detached, the shaders go at once with their compiled form; the program needs only its own.
    glDetachShader(id, vs);
    glDetachShader(id, fs);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[2048] = {};
        glGetProgramInfoLog(id, sizeof(log) - 1, nullptr, log);
        error = std::string("The ") + name + " program does not link: " + log;
        glDeleteProgram(id);
        return 0;
    }
    // Reached only after a successful link, so a failed program is not stored. The caller owns the
    // returned program.
    if (cache) cache->Store(id, vertexSource, fragmentSource);
    return id;
}

}  // namespace Engine
