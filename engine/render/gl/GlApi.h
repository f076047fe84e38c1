// The one GL include of the engine: the GLES 3.0 header on every target keeps the code inside the
// subset that desktop GL 3.3 core, GLES 3.0 and WebGL2 share; what it does not declare is not used.
#pragma once

// On desktop the functions come from libOpenGL. Avoid the few ES 3.0 entry points newer than GL 3.3:
// glInvalidateFramebuffer, glTexStorage2D, glClearDepthf and glDepthRangef; program binaries only
// where the driver reports a binary format (GlProgramCache).
#include <GLES3/gl3.h>

// Desktop GL 3.2 and later: the multisampled texture the renderer resolves with its own shader.
// GLES 3.0 and WebGL2 have none, and the renderer uses it only with a desktop context; the browser
// build has an empty stand-in that is never called.
#define GL_TEXTURE_2D_MULTISAMPLE 0x9100
#ifdef __EMSCRIPTEN__
inline void glTexImage2DMultisample(GLenum, GLsizei, GLenum, GLsizei, GLsizei, GLboolean) {}
#else
extern "C" GL_APICALL void GL_APIENTRY glTexImage2DMultisample(GLenum target, GLsizei samples,
                                                               GLenum internalformat, GLsizei width,
                                                               GLsizei height,
                                                               GLboolean fixedsamplelocations);
#endif
