/*
 * Owns one GL texture name and moves it between objects, with 0 meaning that nothing is owned. The
 * constructor allocates level 0 and Update rewrites parts of it in the same pixel format.
 */
#include "platform/GlTexture.h"

#include <utility>

namespace platform {

namespace {

GLenum internalFormat(GlTexture::Format f) {
    return f == GlTexture::Format::R8 ? GL_R8 : GL_RGBA8;
}
GLenum pixelFormat(GlTexture::Format f) {
    return f == GlTexture::Format::R8 ? GL_RED : GL_RGBA;
}

}  // namespace

GlTexture::GlTexture(int width, int height, Format format, const void* pixels)
    : width_(width), height_(height), format_(format) {
    glGenTextures(1, &id_);
    glBindTexture(GL_TEXTURE_2D, id_);
    // GL pads rows to 4 bytes by default: an R8 row 5 pixels wide would be read as 8 bytes and the
    // picture would skew.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internalFormat(format)), width, height, 0,
                 pixelFormat(format), GL_UNSIGNED_BYTE, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

GlTexture::~GlTexture() {
    if (id_) glDeleteTextures(1, &id_);
}

// Taking the name leaves 0 behind, so the source's destructor deletes nothing.
GlTexture::GlTexture(GlTexture&& other) noexcept
    : id_(std::exchange(other.id_, 0)),
      width_(other.width_),
      height_(other.height_),
      format_(other.format_) {}

GlTexture& GlTexture::operator=(GlTexture&& other) noexcept {
    // Without this test a self-move would delete the texture it is meant to keep.
    if (this != &other) {
        if (id_) glDeleteTextures(1, &id_);
        id_ = std::exchange(other.id_, 0);
        width_ = other.width_;
        height_ = other.height_;
        format_ = other.format_;
    }
    return *this;
}

void GlTexture::Update(int x, int y, int width, int height, const void* pixels) {
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, pixelFormat(format_), GL_UNSIGNED_BYTE,
                    pixels);
}

void GlTexture::Bind(int unit) const {
    // The unit stays active afterwards, so a later Update binds its texture on this unit.
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, id_);
}

}  // namespace platform
