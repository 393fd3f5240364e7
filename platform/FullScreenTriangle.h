#pragma once
// FullScreenTriangle: one triangle over the whole viewport, its corners made by the full-screen
// vertex shader from the vertex index alone, for the passes that shade every pixel the scissor
// leaves (the outline, the kept picture's copy, the frame's copy to the window). Init needs a
// current GL context, which must stay current for the rest of its life; not copyable.
#include "platform/DrawCounters.h"
#include "platform/GL.h"

namespace platform {

class FullScreenTriangle {
public:
    FullScreenTriangle() = default;
    ~FullScreenTriangle();
    FullScreenTriangle(const FullScreenTriangle&) = delete;
    FullScreenTriangle& operator=(const FullScreenTriangle&) = delete;

    void Init();
    // With the program in use; leaves texture unit 0 active.
    void Draw(DrawCounters& counters) const;

private:
    GLuint vao_ = 0;  // no attributes: core profiles still want one bound
};

}  // namespace platform
