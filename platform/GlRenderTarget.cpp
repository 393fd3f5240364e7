/*
 * Builds a framebuffer and its textures from a Layout, and rebuilds them when a different Layout
 * is asked for. Ensure drops the old objects, makes the textures, then attaches them; the stored
 * plan is both the key for the next comparison and the size Bind uses. Call Ensure before Bind, as
 * a handle of 0 would bind the default framebuffer.
 */
#include "platform/GlRenderTarget.h"

namespace platform {

namespace {

GLuint makeTexture(GLint internal, int w, int h, GLenum format, GLenum type) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexImage2D(GL_TEXTURE_2D, 0, internal, w, h, 0, format, type, nullptr);
    // Depth textures sample exactly (no filtering between depths); colour filters smoothly.
    const GLint filter = format == GL_DEPTH_COMPONENT ? GL_NEAREST : GL_LINEAR;
    // The default minifying filter expects mipmaps, and with level 0 alone the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}

}  // namespace

GlRenderTarget::~GlRenderTarget() {
    release();
}

void GlRenderTarget::release() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (color_) glDeleteTextures(1, &color_);
    if (depth_) glDeleteTextures(1, &depth_);
    // Zeroed handles let release run again harmlessly and tell Ensure that nothing is built.
    fbo_ = color_ = depth_ = 0;
}

bool GlRenderTarget::Ensure(const Layout& plan, bool canDrawFloat) {
    if (fbo_ && plan == plan_) return true;
    release();
    plan_ = plan;
    // A zero-sized attachment makes a framebuffer incomplete, so 0 becomes 1 here, while width()
    // still reports the 0 asked for.
    const int w = plan.width > 0 ? plan.width : 1, h = plan.height > 0 ? plan.height : 1;
    const bool useFloat = plan.floatColor && canDrawFloat;
    color_ = makeTexture(useFloat ? GL_RGBA16F : GL_RGBA8, w, h, GL_RGBA,
                         useFloat ? GL_HALF_FLOAT : GL_UNSIGNED_BYTE);
    if (plan.depth)
        depth_ = makeTexture(GL_DEPTH_COMPONENT24, w, h, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    if (depth_)
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return complete;
}

void GlRenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    // The viewport is context state, not part of the framebuffer, so it is set with each bind.
    glViewport(0, 0, plan_.width, plan_.height);
}

}  // namespace platform
