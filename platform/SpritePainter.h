#pragma once
// SpritePainter: draws the interface's basic shapes into white pictures with smooth (anti-aliased)
// edges; Images tint them with their colour. Transparent pixels keep the white colour so edges
// filter cleanly. Pure functions of their arguments.
#include <glm/glm.hpp>
#include <vector>

#include "platform/SpriteImage.h"

namespace platform {

class SpritePainter {
public:
    static SpriteImage Solid(int size);
    // A rounded rectangle filling the picture; with stroke > 0 only its rim of that width.
    static SpriteImage RoundedRect(int width, int height, float radius, float stroke = 0.0f);
    // A disc filling the picture; with stroke > 0 a ring.
    static SpriteImage Circle(int size, float stroke = 0.0f);
    // A disc fading from opaque at the centre to clear at the rim.
    static SpriteImage SoftCircle(int size);
    // A filled polygon given in 0..1 picture coordinates (y up), counter-clockwise or not.
    static SpriteImage Polygon(int width, int height, const std::vector<glm::vec2>& points);
    static SpriteImage Star(int size, int points = 5, float innerRatio = 0.45f);
    static SpriteImage Heart(int size);

private:
    // Fills every pixel's alpha from a coverage function of the pixel centre.
    template <class Coverage>
    static SpriteImage paint(int width, int height, Coverage&& coverage);
};

}  // namespace platform
