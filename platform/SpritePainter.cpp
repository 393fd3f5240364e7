/*
 * Paints white pictures whose alpha comes from a shape's coverage at each pixel centre. The shape
 * functions hand paint a lambda; most of them turn a signed distance into coverage through
 * coverageOf, while Solid and SoftCircle give the alpha directly. Star and Heart only compute
 * corner points in 0..1 coordinates and leave the drawing to Polygon.
 */
#include "platform/SpritePainter.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <limits>

namespace platform {

namespace {

// Coverage of a pixel by a shape whose signed distance (pixels, negative inside) is d.
float coverageOf(float d) {
    // The edge is a ramp one pixel wide: a distance of -0.5 gives 1, 0 gives 0.5 and 0.5 gives 0.
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

// p is measured from the rectangle's centre. With a half size of 47.5 and radius 32, the point
// (47.5, 0) gives q = (32, -15.5) and a distance of 32 + 0 - 32 = 0, right on the edge.
float roundedRectDistance(glm::vec2 p, glm::vec2 halfSize, float radius) {
    const glm::vec2 q = glm::abs(p) - halfSize + glm::vec2(radius);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

bool insidePolygon(glm::vec2 p, const std::vector<glm::vec2>& poly) {
    bool inside = false;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const glm::vec2 a = poly[i], b = poly[j];
        // Counts the edges crossed to the right of p; an odd count is inside. A level edge fails
        // the first test, so the division is never by zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

}  // namespace

template <class Coverage>
SpriteImage SpritePainter::paint(int width, int height, Coverage&& coverage) {
    SpriteImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float a = std::clamp(coverage(glm::vec2(x + 0.5f, y + 0.5f)), 0.0f, 1.0f);
            std::uint8_t* px = image.pixel(x, y);
            px[0] = px[1] = px[2] = 255;
            // Adding 0.5 rounds to the nearest byte: a coverage of 0.5 becomes 128.
            px[3] = static_cast<std::uint8_t>(a * 255.0f + 0.5f);
        }
    return image;
}

SpriteImage SpritePainter::Solid(int size) {
    return paint(size, size, [](glm::vec2) { return 1.0f; });
}

SpriteImage SpritePainter::RoundedRect(int width, int height, float radius, float stroke) {
    const glm::vec2 half{width * 0.5f, height * 0.5f};
    return paint(width, height, [=](glm::vec2 p) {
        // Half a pixel is taken off each side so the soft edge falls within the picture; the
        // outermost pixels of a straight side get half coverage.
        const float d = roundedRectDistance(p - half, half - glm::vec2(0.5f), radius);
        if (stroke <= 0.0f) return coverageOf(d);
        // The second term cuts out the same shape shrunk by stroke. With a stroke of 6, a distance
        // of -3 stays opaque and -10 becomes clear.
        return std::min(coverageOf(d), coverageOf(-(d + stroke)));
    });
}

SpriteImage SpritePainter::Circle(int size, float stroke) {
    const float r = size * 0.5f - 0.5f;
    return paint(size, size, [=](glm::vec2 p) {
        const float d = glm::length(p - glm::vec2(size * 0.5f)) - r;
        if (stroke <= 0.0f) return coverageOf(d);
        return std::min(coverageOf(d), coverageOf(-(d + stroke)));
    });
}

SpriteImage SpritePainter::SoftCircle(int size) {
    const float r = size * 0.5f;
    return paint(size, size, [=](glm::vec2 p) {
        // Clamped because the picture's corners lie beyond the radius. Halfway out the alpha is
        // 0.5 * 0.5 = 0.25.
        const float t = std::clamp(glm::length(p - glm::vec2(r)) / r, 0.0f, 1.0f);
        return (1.0f - t) * (1.0f - t);
    });
}

SpriteImage SpritePainter::Polygon(int width, int height, const std::vector<glm::vec2>& points) {
    std::vector<glm::vec2> poly;
    for (glm::vec2 p : points) poly.push_back(p * glm::vec2(width, height));
    // The signed distance to the outline smooths the edges of any polygon in one pass.
    return paint(width, height, [&](glm::vec2 p) {
        float nearest = std::numeric_limits<float>::max();
        for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
            const glm::vec2 a = poly[j], ab = poly[i] - a;
            // The lower bound on the divisor keeps two equal neighbouring points from dividing by
            // zero; the distance is then to that point.
            const float t =
                std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-12f), 0.0f, 1.0f);
            nearest = std::min(nearest, glm::length(p - (a + ab * t)));
        }
        return coverageOf(insidePolygon(p, poly) ? -nearest : nearest);
    });
}

SpriteImage SpritePainter::Star(int size, int points, float innerRatio) {
    std::vector<glm::vec2> poly;
    for (int i = 0; i < points * 2; ++i) {
        // Starts at the top and alternates outer and inner corners. Five points make ten corners
        // 36 degrees apart, at radii 0.49 and, with the default ratio, 0.2205.
        const float a = glm::half_pi<float>() +
                        glm::pi<float>() * static_cast<float>(i) / static_cast<float>(points);
        const float r = (i % 2 == 0 ? 0.5f : 0.5f * innerRatio) * 0.98f;
        poly.push_back(glm::vec2(0.5f, 0.48f) + r * glm::vec2(std::cos(a), std::sin(a)));
    }
    return Polygon(size, size, poly);
}

SpriteImage SpritePainter::Heart(int size) {
    // The classic heart curve, scaled into the picture.
    std::vector<glm::vec2> poly;
    const int steps = 96;
    for (int i = 0; i < steps; ++i) {
        const float t = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(steps);
        const float x = 16.0f * std::pow(std::sin(t), 3.0f);
        const float y =
            13.0f * std::cos(t) - 5.0f * std::cos(2 * t) - 2.0f * std::cos(3 * t) - std::cos(4 * t);
        // x reaches 16 either way, so the sides end near 0.03 and 0.97; the lowest y is -17, which
        // puts the tip at 0.05.
        poly.push_back(glm::vec2(0.5f + x / 34.0f, 0.55f + y / 34.0f));
    }
    return Polygon(size, size, poly);
}

}  // namespace platform
