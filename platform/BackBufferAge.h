#pragma once
// BackBufferAge: how many frames ago the window's back buffer was drawn, so that a frame copies to
// it only what changed since (0: its pixels are unknown, so all of them). EGL tells where it has
// EXT_buffer_age; a pbuffer (the offscreen driver's surface) is never swapped, so it always holds
// the last frame; anything else (GLX among them) is unknown. Made once the window's context is
// current.
namespace platform {

class BackBufferAge {
public:
    BackBufferAge() = default;
    explicit BackBufferAge(bool pbuffer);
    int Query() const;

private:
    bool pbuffer_ = false;
    bool eglReportsAge_ = false;
};

}  // namespace platform
