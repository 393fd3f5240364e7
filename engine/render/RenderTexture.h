#pragma once
// RenderTexture: an image a camera draws into instead of the screen, shared through
// std::shared_ptr. Plain data: the window's renderer keeps the matching GPU texture while this
// object lives and resizes it when the size changes. A size is in the game's screen pixels (a
// window drawn at half the game's size makes the texture half as large); 0 follows the view.
#include <memory>
#include <string>

namespace engine {

struct RenderTexture {
    enum class Format { RGBA8, RGBA16F };

    std::string name;
    int width = 0;   // pixels; 0 means the width of the view times `scale`
    int height = 0;  // pixels; 0 means the height of the view times `scale`
    float scale = 1.0f;
    Format format = Format::RGBA8;
    bool depth = true;  // has a depth buffer, readable as a depth texture
};

using RenderTexturePtr = std::shared_ptr<RenderTexture>;

}  // namespace engine
