#pragma once
// SpriteImage: an RGBA8 picture in memory, bottom row first (GL's order), by value.
#include <cstdint>
#include <vector>

namespace platform {

struct SpriteImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4

    SpriteImage() = default;
    SpriteImage(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w * h * 4), 0) {}
    std::uint8_t* pixel(int x, int y) {
        return rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
    }
};

}  // namespace platform
