// In the browser the window's OpenGL is WebGL 2, OpenGL ES 3.0: what the renderer uses of
// OpenGL 3.3 core is there under the same names.
#pragma once

#include <GLES3/gl3.h>
