/*
 * Flattens 3D transforms into 2D affines and maps points back through them; world recurses up to
 * the root, with local supplying each link.
 */
#include "engine/ui/UiAffine.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"

namespace engine {

UiAffine UiAffine::local(const Transform& t) {
    const glm::vec3& s = t.localScale;
    UiAffine a;
    a.offset = glm::vec2(t.localPosition);
    const glm::quat& q = t.localRotation;
    if (q.x == 0.0f && q.y == 0.0f && q.z == 0.0f) {
        // Unrotated, by far the most common case in an interface.
        a.linear = glm::mat2(s.x, 0.0f, 0.0f, s.y);
        return a;
    }
    const glm::mat3 r = glm::mat3_cast(q);
    // Only x and y of the rotated axes are kept, so a 60 degree turn about y halves the width.
    a.linear = glm::mat2(glm::vec2(r[0]) * s.x, glm::vec2(r[1]) * s.y);
    return a;
}

UiAffine UiAffine::world(const Transform& t) {
    const UiAffine own = local(t);
    return t.parent() ? world(*t.parent()) * own : own;
}

bool UiAffine::inverseApply(glm::vec2 p, glm::vec2& out) const {
    const float det = glm::determinant(linear);
    // A near-zero determinant has no usable inverse; out is then left untouched.
    if (std::abs(det) < 1e-12f) return false;
    out = glm::inverse(linear) * (p - offset);
    return true;
}

}  // namespace engine
