#pragma once

// The GL entry points: libepoxy over the desktop's OpenGL, or the browser's
// WebGL 2, which is OpenGL ES 3.0.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace platform {

// Whether the current context runs desktop OpenGL rather than OpenGL ES.
inline bool GlIsDesktop()
{
#ifdef __EMSCRIPTEN__
    return false;
#else
    return epoxy_is_desktop_gl();
#endif
}

} // namespace platform
