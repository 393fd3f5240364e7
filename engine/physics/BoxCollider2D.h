#pragma once
// BoxCollider2D: a rectangle around its object's world position in the interface's world space
// (pixels), moved by `offset` and sized by `size`, both in the object's local units: they go
// through the object's transform chain (so the canvas scale and the object's own scale apply),
// and the volume is the axis-aligned rectangle around the transformed corners. Depth is ignored.
#include <glm/glm.hpp>

#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    glm::vec2 offset{0.0f};
    glm::vec2 size{1.0f};

    Rect2D worldRect() const override;

protected:
    ShapeValues shapeValues() const override { return {offset.x, offset.y, size.x, size.y, 0, 0}; }
};

}  // namespace engine
