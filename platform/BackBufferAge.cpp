/*
 * Settles once, at construction, whether EGL can report a buffer age, then asks about the current
 * draw surface at each query; a failed query gives 0, like an unknown age.
 */
#include "platform/BackBufferAge.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <sstream>
#include <string>

namespace platform {

namespace {

bool eglHasExtension(EGLDisplay display, const std::string& wanted) {
    const char* list = eglQueryString(display, EGL_EXTENSIONS);
    std::istringstream names(list ? list : "");
    // Whole names are compared, because a substring search would also accept a longer name that
    // contains the wanted one.
    for (std::string name; names >> name;)
        if (name == wanted) return true;
    return false;
}

}  // namespace

BackBufferAge::BackBufferAge(bool pbuffer) : pbuffer_(pbuffer) {
    // A GLX context leaves EGL without a current context.
    if (pbuffer_ || eglGetCurrentContext() == EGL_NO_CONTEXT) return;
    eglReportsAge_ = eglHasExtension(eglGetCurrentDisplay(), "EGL_EXT_buffer_age");
}

int BackBufferAge::Query() const {
    if (pbuffer_) return 1;
    if (!eglReportsAge_) return 0;
    EGLint age = 0;
    if (!eglQuerySurface(eglGetCurrentDisplay(), eglGetCurrentSurface(EGL_DRAW), EGL_BUFFER_AGE_EXT,
                         &age))
        return 0;
    return age;
}

}  // namespace platform
