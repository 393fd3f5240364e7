#pragma once
// BoxCollider: a box given in its object's local space (centre and size), placed in the world by
// the object's transform as an oriented box: the centre goes through the full transform chain,
// the box turns with the object's world rotation and its size is multiplied by the world scale.
// A parent chain that skews (non-uniform scale above a rotation) is taken as a scale along the
// object's own axes. Values are read on each trigger step; change them at any time.
#include <glm/glm.hpp>

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};

    Shape3D worldShape() const override { return worldBox(); }
    OrientedBox worldBox() const;

protected:
    ShapeValues shapeValues() const override {
        return {center.x, center.y, center.z, size.x, size.y, size.z};
    }
};

}  // namespace engine
