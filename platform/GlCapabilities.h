#pragma once
// GlCapabilities: what the current context can do beyond GL 3.3 core and GLES 3.0, the least the
// game runs on. Read once, after the context is made; a plain value.
#include "platform/GL.h"

namespace platform {

struct GlCapabilities {
    bool floatTargets = false;  // render into half-float textures
    bool copyImages = false;    // glCopyImageSubData: GL 4.3, ARB_copy_image or GLES 3.2

    static GlCapabilities OfCurrentContext(bool gles);
};

}  // namespace platform
