/*
 * Tests world-space shapes for overlap and computes the axis-aligned boxes around them. The
 * variant overloads use std::visit to pick the function for the shapes actually held, with the
 * box-sphere order handled by the header's swapping overload. Comparisons reject only on a strict
 * gap, which is what makes touching count. Half extents and radii are expected to be non-negative.
 */
#include "engine/physics/Shapes.h"

#include <cmath>

namespace engine {

namespace {

// Keeps near-parallel edge pairs from making a cross-product axis read as separating when
// rounding leaves it almost zero.
constexpr float kParallel = 1e-6f;

// Separating-axis test of two oriented boxes: the 3 face axes of each and the 9 edge crossings.
// Works in a's frame: R[i][j] is a's axis i against b's axis j.
struct BoxFrame {
    float R[3][3];
    // Used only for projected radii, so the added margin can only widen them and the test errs
    // towards overlap.
    float absR[3][3];
    float t[3];
};

BoxFrame frameOf(const OrientedBox& a, const OrientedBox& b) {
    BoxFrame f;
    const glm::vec3 d = b.center - a.center;
    for (int i = 0; i < 3; ++i) {
        f.t[i] = glm::dot(d, a.axes[i]);
        for (int j = 0; j < 3; ++j) {
            f.R[i][j] = glm::dot(a.axes[i], b.axes[j]);
            f.absR[i][j] = std::abs(f.R[i][j]) + kParallel;
        }
    }
    return f;
}

bool separatedOnFaceAxes(const BoxFrame& f, const glm::vec3& ea, const glm::vec3& eb) {
    for (int i = 0; i < 3; ++i) {
        const float rb = eb[0] * f.absR[i][0] + eb[1] * f.absR[i][1] + eb[2] * f.absR[i][2];
        if (std::abs(f.t[i]) > ea[i] + rb) return true;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = ea[0] * f.absR[0][j] + ea[1] * f.absR[1][j] + ea[2] * f.absR[2][j];
        // Column j of R holds b's axis j in a's frame, so this is the centre offset along that
        // axis.
        const float tj = f.t[0] * f.R[0][j] + f.t[1] * f.R[1][j] + f.t[2] * f.R[2][j];
        if (std::abs(tj) > ra + eb[j]) return true;
    }
    return false;
}

// The axis is a's axis i crossed with b's axis j. It has no component along i, so only i1 and i2
// appear. It is not normalised, because its length scales both sides of the comparison alike. For
// parallel edges it vanishes and the face axes decide.
bool separatedOnEdgeAxes(const BoxFrame& f, const glm::vec3& ea, const glm::vec3& eb) {
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const float ra = ea[i1] * f.absR[i2][j] + ea[i2] * f.absR[i1][j];
            const float rb = eb[j1] * f.absR[i][j2] + eb[j2] * f.absR[i][j1];
            const float tl = f.t[i2] * f.R[i1][j] - f.t[i1] * f.R[i2][j];
            if (std::abs(tl) > ra + rb) return true;
        }
    }
    return false;
}

}  // namespace

bool Overlaps(const OrientedBox& a, const OrientedBox& b) {
    const BoxFrame f = frameOf(a, b);
    return !separatedOnFaceAxes(f, a.halfExtents, b.halfExtents) &&
           !separatedOnEdgeAxes(f, a.halfExtents, b.halfExtents);
}

bool Overlaps(const Sphere& a, const Sphere& b) {
    const glm::vec3 d = b.center - a.center;
    const float r = a.radius + b.radius;
    // Comparing squares avoids a square root.
    return glm::dot(d, d) <= r * r;
}

bool Overlaps(const Sphere& a, const OrientedBox& b) {
    // The box's point closest to the sphere's centre, found along the box's own axes.
    const glm::vec3 d = a.center - b.center;
    glm::vec3 closest = b.center;
    for (int i = 0; i < 3; ++i) {
        // A centre inside the box is not clamped on any axis, so closest lands on the centre
        // itself and the gap is zero up to rounding.
        const float along = glm::clamp(glm::dot(d, b.axes[i]), -b.halfExtents[i], b.halfExtents[i]);
        closest += along * b.axes[i];
    }
    const glm::vec3 gap = a.center - closest;
    return glm::dot(gap, gap) <= a.radius * a.radius;
}

bool Overlaps(const Shape3D& a, const Shape3D& b) {
    return std::visit([](const auto& x, const auto& y) { return Overlaps(x, y); }, a, b);
}

bool Overlaps(const Rect2D& a, const Rect2D& b) {
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y;
}

namespace {

Bounds3D boundsOf(const OrientedBox& box) {
    glm::vec3 half{0.0f};
    for (int i = 0; i < 3; ++i) half += glm::abs(box.axes[i]) * box.halfExtents[i];
    return {box.center - half, box.center + half};
}

Bounds3D boundsOf(const Sphere& sphere) {
    const glm::vec3 half{sphere.radius};
    return {sphere.center - half, sphere.center + half};
}

}  // namespace

Bounds3D BoundsOf(const Shape3D& shape) {
    return std::visit([](const auto& s) { return boundsOf(s); }, shape);
}

}  // namespace engine
