#pragma once
// SphereCollider: a sphere given in its object's local space (centre and radius). The centre goes
// through the object's transform chain; the radius is multiplied by the largest axis of the world
// scale, so a squashed object keeps a round volume that still covers it.
#include <glm/glm.hpp>

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;

    Shape3D worldShape() const override { return worldSphere(); }
    Sphere worldSphere() const;

protected:
    ShapeValues shapeValues() const override {
        return {center.x, center.y, center.z, radius, 0, 0};
    }
};

}  // namespace engine
