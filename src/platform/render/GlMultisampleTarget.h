#pragma once
#include "platform/render/Gl.h"

namespace platform {

// An off-screen multisampled colour and depth buffer the size of the
// drawable, resolved into the window's own buffer at the end of a frame. A
// software driver makes a plain window far sooner than a multisampled one,
// so the window starts plain and the smoothing of edges lives here. Needs the
// GL context to be current when it is made and on every call.
class GlMultisampleTarget {
public:
    // samples: how many the buffers ask for; fewer if the driver offers fewer.
    explicit GlMultisampleTarget(int samples);
    ~GlMultisampleTarget();
    GlMultisampleTarget(const GlMultisampleTarget&) = delete;
    GlMultisampleTarget& operator=(const GlMultisampleTarget&) = delete;

    // Draws go to the off-screen buffers from here on, made anew when the
    // drawable's size changed. False when the driver cannot make them; the
    // frame is then drawn straight into the window.
    bool Bind(int width, int height);
    // The frame's samples averaged into the window's back buffer, which is
    // bound again for drawing and reading.
    void Resolve();

private:
    void Release();

    int samples_;
    GLuint framebuffer_ = 0;
    GLuint color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
    bool failed_ = false;
};

} // namespace platform
