#pragma once
// Shapes: world-space trigger volumes as plain values, and the overlap tests between them.
// Values only: nothing here refers to objects, so a shape may be kept as long as wanted, but it
// describes its collider only at the moment it was computed. Touching counts as overlapping.
#include <glm/glm.hpp>
#include <variant>

namespace engine {

// A box with its own axes: centre, three unit axes (columns) and half the size along each.
struct OrientedBox {
    glm::vec3 center{0.0f};
    glm::mat3 axes{1.0f};
    glm::vec3 halfExtents{0.5f};
};

struct Sphere {
    glm::vec3 center{0.0f};
    float radius = 0.5f;
};

// An axis-aligned rectangle in the interface's world space (pixels, y up).
struct Rect2D {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
};

using Shape3D = std::variant<OrientedBox, Sphere>;

// The world-axis-aligned box around a shape, for the broad phase.
struct Bounds3D {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
};

bool Overlaps(const OrientedBox& a, const OrientedBox& b);
bool Overlaps(const Sphere& a, const Sphere& b);
bool Overlaps(const Sphere& a, const OrientedBox& b);
inline bool Overlaps(const OrientedBox& a, const Sphere& b) {
    return Overlaps(b, a);
}
bool Overlaps(const Shape3D& a, const Shape3D& b);
bool Overlaps(const Rect2D& a, const Rect2D& b);

Bounds3D BoundsOf(const Shape3D& shape);

}  // namespace engine
