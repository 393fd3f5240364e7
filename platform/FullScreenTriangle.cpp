/*
 * Draws three vertices from an attribute-less vertex array, which Init creates once, before the
 * first Draw, and the destructor deletes.
 */
#include "platform/FullScreenTriangle.h"

namespace platform {

FullScreenTriangle::~FullScreenTriangle() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

void FullScreenTriangle::Init() {
    if (!vao_) glGenVertexArrays(1, &vao_);
}

void FullScreenTriangle::Draw(DrawCounters& counters) const {
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    counters.Add(1);
    glBindVertexArray(0);
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace platform
