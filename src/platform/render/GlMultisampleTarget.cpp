/*
 * Keeps a multisampled framebuffer that matches the drawable and copies its averaged colour to the
 * window. A frame calls Bind, draws, then calls Resolve, which relies on the size and framebuffer
 * left by a successful Bind. Once creation fails, failed_ makes every later Bind return false at
 * once.
 */
#include "platform/render/GlMultisampleTarget.h"

#include <algorithm>

namespace platform {

GlMultisampleTarget::GlMultisampleTarget(int samples) : samples_(samples)
{
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    samples_ = std::min(samples_, static_cast<int>(most));
    // A single sample smooths nothing, so the target counts as unavailable.
    failed_ = samples_ < 2;
}

GlMultisampleTarget::~GlMultisampleTarget() { Release(); }

void GlMultisampleTarget::Release()
{
    // GL ignores the name 0, so this also works before anything was made or after an earlier
    // release.
    glDeleteRenderbuffers(1, &color_);
    glDeleteRenderbuffers(1, &depth_);
    glDeleteFramebuffers(1, &framebuffer_);
    framebuffer_ = color_ = depth_ = 0;
}

bool GlMultisampleTarget::Bind(int width, int height)
{
    if (failed_ || width <= 0 || height <= 0)
        return false;
    if (framebuffer_ == 0 || width != width_ || height != height_) {
        Release();
        width_ = width;
        height_ = height;
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glGenRenderbuffers(1, &color_);
        glBindRenderbuffer(GL_RENDERBUFFER, color_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            // The window's framebuffer is bound again because the caller goes on to draw there.
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            Release();
            failed_ = true;
            return false;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return true;
}

void GlMultisampleTarget::Resolve()
{
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Source and destination rectangles are equal since a multisampled blit cannot scale. Depth is
    // not copied.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

} // namespace platform
