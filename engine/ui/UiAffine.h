#pragma once
// UiAffine: a transform's effect on the screen plane (2x2 linear part and offset), the
// orthographic view the interface is drawn and hit-tested with. A plain value, computed on demand;
// recompute it after the hierarchy moves.
#include <glm/glm.hpp>

namespace engine {

class Transform;

struct UiAffine {
    glm::mat2 linear{1.0f};
    glm::vec2 offset{0.0f};

    // The local position, rotation and scale of t, projected onto the screen plane.
    static UiAffine local(const Transform& t);
    // The product of the local affines from the root down to t.
    static UiAffine world(const Transform& t);

    UiAffine operator*(const UiAffine& child) const {
        return {linear * child.linear, linear * child.offset + offset};
    }
    glm::vec2 apply(glm::vec2 p) const { return linear * p + offset; }
    // The local point that maps onto p; false when the transform collapses the plane (scale 0).
    bool inverseApply(glm::vec2 p, glm::vec2& local) const;
};

}  // namespace engine
