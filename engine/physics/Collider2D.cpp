/*
 * The 2D counterpart of the 3D collider: refreshShape keeps a world rectangle for overlapsKept to
 * compare, so it must run on both colliders first. Overlaps ignores the kept values and computes
 * both rectangles anew.
 */
#include "engine/physics/Collider2D.h"

#include <cassert>

namespace engine {

bool Collider2D::Overlaps(const Collider2D& other) const {
    return engine::Overlaps(worldRect(), other.worldRect());
}

Bounds3D Collider2D::refreshShape(std::uint64_t pass) {
    // Recomputed only when the kept rectangle no longer holds; the bounds are derived from it on
    // each call.
    if (!shapeStillHolds(pass)) kept_ = worldRect();
    // Depth plays no part: every 2D volume sits on the same plane for the broad phase.
    return {{kept_.min, 0.0f}, {kept_.max, 0.0f}};
}

bool Collider2D::overlapsKept(const TriggerVolume& other) const {
    // Checked in debug builds only; a 3D collider here would make the cast undefined.
    assert(dynamic_cast<const Collider2D*>(&other));
    return engine::Overlaps(kept_, static_cast<const Collider2D&>(other).kept_);
}

void Collider2D::send(Behaviour& to, TriggerEvent event, TriggerVolume& other) const {
    auto& collider = static_cast<Collider2D&>(other);
    switch (event) {
        case TriggerEvent::Enter:
            to.OnTriggerEnter2D(collider);
            break;
        case TriggerEvent::Stay:
            to.OnTriggerStay2D(collider);
            break;
        case TriggerEvent::Exit:
            to.OnTriggerExit2D(collider);
            break;
    }
}

}  // namespace engine
