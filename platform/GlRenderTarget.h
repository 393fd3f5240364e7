#pragma once
// GlRenderTarget: a framebuffer with a colour texture and, optionally, a depth texture that later
// passes can sample. Needs a current GL context for its whole life; not copyable.
#include "platform/GL.h"

namespace platform {

class GlRenderTarget {
public:
    struct Layout {
        int width = 0;
        int height = 0;
        bool floatColor = false;  // RGBA16F where the context can draw to it, else RGBA8
        bool depth = true;
        friend bool operator==(const Layout&, const Layout&) = default;
    };

    GlRenderTarget() = default;
    ~GlRenderTarget();
    GlRenderTarget(const GlRenderTarget&) = delete;
    GlRenderTarget& operator=(const GlRenderTarget&) = delete;

    // (Re)creates the target when the plan changed; returns whether it is complete.
    bool Ensure(const Layout& plan, bool canDrawFloat);
    void Bind() const;
    GLuint framebuffer() const { return fbo_; }
    GLuint colorTexture() const { return color_; }
    GLuint depthTexture() const { return depth_; }
    int width() const { return plan_.width; }
    int height() const { return plan_.height; }
    const Layout& layout() const { return plan_; }

private:
    void release();
    Layout plan_;
    GLuint fbo_ = 0, color_ = 0, depth_ = 0;
};

}  // namespace platform
