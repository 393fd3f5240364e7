#include "platform/SceneBackdrop.h"

namespace platform {

GlRenderTarget* SceneBackdrop::Prepare(const Key& key, bool canDrawFloat) {
    kept_ = target_.Ensure(key.layout, canDrawFloat);
    key_ = key;
    return kept_ ? &target_ : nullptr;
}

void SceneBackdrop::CopyTo(GLuint framebuffer, const glm::ivec4& viewport) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target_.framebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    glBlitFramebuffer(0, 0, target_.width(), target_.height(), viewport.x, viewport.y,
                      viewport.x + viewport.z, viewport.y + viewport.w,
                      GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

}  // namespace platform
