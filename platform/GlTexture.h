#pragma once
// GlTexture: a 2D texture of RGBA8 or single-channel R8 pixels, linear filtered and clamped.
// Needs a current GL context for its whole life; movable, not copyable.
#include <cstdint>

#include "platform/GL.h"

namespace platform {

class GlTexture {
public:
    enum class Format { RGBA8, R8 };

    GlTexture() = default;
    GlTexture(int width, int height, Format format, const void* pixels = nullptr);
    ~GlTexture();
    GlTexture(GlTexture&& other) noexcept;
    GlTexture& operator=(GlTexture&& other) noexcept;
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;

    // Replaces a region; rows are tightly packed, bottom row first.
    void Update(int x, int y, int width, int height, const void* pixels);
    void Bind(int unit) const;
    GLuint id() const { return id_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    GLuint id_ = 0;
    int width_ = 0, height_ = 0;
    Format format_ = Format::RGBA8;
};

}  // namespace platform
