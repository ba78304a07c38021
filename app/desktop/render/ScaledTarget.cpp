/*
 * Keeps one framebuffer with a colour and a depth renderbuffer, remade only when the asked size
 * differs from the stored one. A frame calls bind, draws, then calls show, which copies the colour
 * at whatever size bind last left.
 */
#include "app/desktop/render/ScaledTarget.h"

namespace desktop {

ScaledTarget::~ScaledTarget() {
    release();
}

void ScaledTarget::release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (colour_) glDeleteRenderbuffers(1, &colour_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    // With names and size zeroed, a second release deletes nothing and the next bind of a real
    // size builds anew.
    framebuffer_ = colour_ = depth_ = 0;
    size_ = {0, 0};
}

void ScaledTarget::bind(glm::ivec2 size) {
    if (size != size_) {
        release();
        glGenRenderbuffers(1, &colour_);
        glBindRenderbuffer(GL_RENDERBUFFER, colour_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        size_ = size;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

void ScaledTarget::show(glm::ivec2 window) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, window.x, window.y, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
    // Leaves the window's buffer bound for reading and drawing alike, so what is drawn next lands
    // there.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

} // namespace desktop
