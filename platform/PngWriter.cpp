/*
 * Checks that the buffer holds a whole frame before stb_image_write reads it, and reports either
 * failure with the path. A 2 x 2 picture needs 16 bytes; extra bytes are ignored.
 */
#include "platform/PngWriter.h"

#include <stb_image_write.h>

namespace platform {

bool PngWriter::Write(const std::string& path, int width, int height,
                      const std::vector<std::uint8_t>& rgba, std::string& error) {
    if (width <= 0 || height <= 0 ||
        rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        error = "no frame to write to " + path;
        return false;
    }
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace platform
