// The one GL include of the engine: the GLES 3.0 header on every target keeps the code inside the
// subset that desktop GL 3.3 core, GLES 3.0 and WebGL2 share; what it does not declare is not used.
#pragma once

// On desktop the functions come from libOpenGL. Avoid the few ES 3.0 entry points newer than GL 3.3:
// glInvalidateFramebuffer, glTexStorage2D, glClearDepthf, glDepthRangef and program binaries.
#include <GLES3/gl3.h>
