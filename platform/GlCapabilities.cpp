/*
 * Turns the current context's version numbers and extension list into two flags, so a context has
 * to be current when it runs.
 */
#include "platform/GlCapabilities.h"

#include <string_view>

namespace platform {

namespace {

bool hasExtension(std::string_view wanted) {
    GLint n = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &n);
    for (GLint i = 0; i < n; ++i) {
        const auto* name =
            reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        if (name && wanted == name) return true;
    }
    return false;
}

bool versionAtLeast(int major, int minor) {
    GLint have[2] = {0, 0};
    glGetIntegerv(GL_MAJOR_VERSION, &have[0]);
    glGetIntegerv(GL_MINOR_VERSION, &have[1]);
    return have[0] > major || (have[0] == major && have[1] >= minor);
}

}  // namespace

GlCapabilities GlCapabilities::OfCurrentContext(bool gles) {
    GlCapabilities caps;
    caps.floatTargets = !gles || hasExtension("GL_EXT_color_buffer_float");
    // The conditional takes in the whole ||, so the extension counts on desktop GL only: a 4.1
    // context listing GL_ARB_copy_image passes, a GLES 3.1 one does not.
    caps.copyImages =
        gles ? versionAtLeast(3, 2) : versionAtLeast(4, 3) || hasExtension("GL_ARB_copy_image");
    return caps;
}

}  // namespace platform
