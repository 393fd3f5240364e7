#pragma once
// Collider2D: a 2D trigger volume in the interface's world space (pixels from the screen's
// centre, y up; depth ignored). Pairs of 2D colliders send OnTriggerEnter2D, OnTriggerStay2D and
// OnTriggerExit2D to the behaviours of both objects; 2D never meets 3D.
// See TriggerVolume for the lifetime rules.
#include "engine/physics/Shapes.h"
#include "engine/physics/TriggerVolume.h"

namespace engine {

class Collider2D : public TriggerVolume {
public:
    virtual Rect2D worldRect() const = 0;
    // Whether the two colliders overlap now, whatever their flags.
    bool Overlaps(const Collider2D& other) const;

protected:
    bool is2D() const final { return true; }
    Bounds3D refreshShape(std::uint64_t pass) final;
    bool overlapsKept(const TriggerVolume& other) const final;
    void send(Behaviour& to, TriggerEvent event, TriggerVolume& other) const final;

private:
    Rect2D kept_;
};

}  // namespace engine
