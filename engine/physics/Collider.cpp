/*
 * Tests 3D colliders for overlap and passes trigger events on. Overlaps computes both shapes
 * afresh, while overlapsKept compares the shapes kept by refreshShape, which must therefore have
 * run on both colliders first.
 */
#include "engine/physics/Collider.h"

#include <cassert>

namespace engine {

bool Collider::Overlaps(const Collider& other) const {
    return engine::Overlaps(worldShape(), other.worldShape());
}

Bounds3D Collider::refreshShape(std::uint64_t pass) {
    // Shape and bounds are replaced together, so the kept bounds match the kept shape.
    if (shapeStillHolds(pass)) return keptBounds_;
    kept_ = worldShape();
    keptBounds_ = BoundsOf(kept_);
    return keptBounds_;
}

bool Collider::overlapsKept(const TriggerVolume& other) const {
    // The cast below is unchecked in release builds; callers must pair 3D with 3D.
    assert(dynamic_cast<const Collider*>(&other));
    return engine::Overlaps(kept_, static_cast<const Collider&>(other).kept_);
}

void Collider::send(Behaviour& to, TriggerEvent event, TriggerVolume& other) const {
    auto& collider = static_cast<Collider&>(other);
    switch (event) {
        case TriggerEvent::Enter:
            to.OnTriggerEnter(collider);
            break;
        case TriggerEvent::Stay:
            to.OnTriggerStay(collider);
            break;
        case TriggerEvent::Exit:
            to.OnTriggerExit(collider);
            break;
    }
}

}  // namespace engine
