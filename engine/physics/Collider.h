#pragma once
// Collider: a 3D trigger volume (BoxCollider, SphereCollider). Pairs of 3D colliders send
// OnTriggerEnter, OnTriggerStay and OnTriggerExit to the behaviours of both objects.
// See TriggerVolume for the lifetime rules. worldShape() is computed on each call from the
// transform chain; the value describes the collider at that moment only.
#include "engine/physics/Shapes.h"
#include "engine/physics/TriggerVolume.h"

namespace engine {

class Collider : public TriggerVolume {
public:
    virtual Shape3D worldShape() const = 0;
    // Whether the two colliders overlap now, whatever their flags.
    bool Overlaps(const Collider& other) const;

protected:
    bool is2D() const final { return false; }
    Bounds3D refreshShape(std::uint64_t pass) final;
    bool overlapsKept(const TriggerVolume& other) const final;
    void send(Behaviour& to, TriggerEvent event, TriggerVolume& other) const final;

private:
    Shape3D kept_;
    Bounds3D keptBounds_;
};

}  // namespace engine
