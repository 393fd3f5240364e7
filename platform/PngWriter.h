#pragma once
// PngWriter: writes RGBA8 pixels (top row first) to a PNG file with stb_image_write.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class PngWriter {
public:
    // False with a message in `error` when the file cannot be written.
    static bool Write(const std::string& path, int width, int height,
                      const std::vector<std::uint8_t>& rgba, std::string& error);
};

}  // namespace platform
