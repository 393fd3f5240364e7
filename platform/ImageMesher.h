#pragma once
// ImageMesher: the triangles of an Image in its local rect: the whole sprite, a 9-sliced one
// whose margins keep their size, or the part a fill amount shows (horizontal, vertical or radial
// around the centre). Pure functions of values.
#include <glm/glm.hpp>

#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"
#include "platform/UiGeometry.h"

namespace platform {

class ImageMesher {
public:
    // uv: min u, min v, max u, max v of the sprite.
    static void Simple(const engine::Rect& rect, glm::vec4 uv, UiGeometry& out);
    // border: left, bottom, right, top in sprite pixels (one pixel per reference unit);
    // margins shrink together when the rect is narrower than both. With fitHeight every margin
    // scales so that the top and bottom ones meet (round ends at any height).
    static void Sliced(const engine::Rect& rect, glm::vec4 uv, glm::vec2 spritePixels,
                       glm::vec4 border, UiGeometry& out, bool fitHeight = false);
    // What Sliced scales the margins by, across and up: 1 where they fit the rect.
    static glm::vec2 MarginScale(const engine::Rect& rect, glm::vec4 border, bool fitHeight);
    static void Filled(const engine::Rect& rect, glm::vec4 uv, engine::FillMethod method,
                       int origin, bool clockwise, float amount, UiGeometry& out);
    // The largest rect of the sprite's aspect inside rect, placed by the pivot.
    static engine::Rect PreserveAspect(const engine::Rect& rect, glm::vec2 spriteSize,
                                       glm::vec2 pivot);

private:
    static void radial(const engine::Rect& rect, glm::vec4 uv, int origin, bool clockwise,
                       float amount, UiGeometry& out);
};

}  // namespace platform
