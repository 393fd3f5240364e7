#pragma once
// WindowOptions: how GameWindow opens, by value.
#include <string>

namespace platform {

struct WindowOptions {
    std::string title = "Tilewild";
    int width = 540;  // window units; a high-DPI display draws with more pixels
    int height = 960;
    bool vsync = true;
    bool forceGles = false;  // skip the desktop core context (tests of the GLES path)
    bool copyImages = true;  // off: kept pictures are copied by a shader, as where GL cannot
                             // (tests of that path)
};

}  // namespace platform
