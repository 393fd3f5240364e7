/*
 * Places the local box in the world as an oriented box.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Transform.h"

namespace engine {

OrientedBox BoxCollider::worldBox() const {
    const Transform& t = transform();
    OrientedBox box;
    box.center = t.TransformPoint(center);
    box.axes = glm::mat3_cast(t.rotation());
    // abs keeps mirrored scales positive: size 2 at scale -3 gives 3.
    box.halfExtents = glm::abs(size * t.lossyScale()) * 0.5f;
    return box;
}

}  // namespace engine
