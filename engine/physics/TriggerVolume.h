#pragma once
// TriggerVolume: what the 3D Collider and the 2D Collider2D share, the part the TriggerSystem
// works with. A behaviour (so it has the enabled flag and the hide/destroy steps) that joins the
// scene's TriggerSystem when it wakes; a collider in a world without one never reports.
//
// Lifetime: hold a collider across frames only through Ref. A collider that is disabled or whose
// object is hidden stops overlapping: its partners get their exit in the next trigger step. When
// its object is destroyed, each partner that lives on gets its exit at the end of that frame,
// while the destroyed collider can still be read; the destroyed object's own behaviours get none.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Shapes.h"

namespace engine {

class TriggerSystem;

enum class TriggerEvent { Enter, Stay, Exit };

class TriggerVolume : public Behaviour {
public:
    // A pair reports only when at least one of its two volumes is a trigger.
    bool isTrigger = false;

    void Awake() final;
    void OnDestroy() final;

    // Whether it takes part in this frame's overlaps: woken, active and enabled.
    bool participates() const { return woken_ && isActiveAndEnabled(); }

protected:
    virtual bool is2D() const = 0;
    // Computes and keeps this frame's world shape; returns the world-axis box around it. `pass`
    // is the step's transform pass (see Transform::worldVersion).
    virtual Bounds3D refreshShape(std::uint64_t pass) = 0;
    // The values besides the transform that the shape is made of (centre, size, radius...).
    using ShapeValues = std::array<float, 6>;
    virtual ShapeValues shapeValues() const = 0;
    // Whether neither the world matrix nor the shape's values have changed since the last call
    // (false on the first), so the shape kept from then still holds.
    bool shapeStillHolds(std::uint64_t pass);
    // Overlap of the kept shapes; `other` is always of the same dimension.
    virtual bool overlapsKept(const TriggerVolume& other) const = 0;
    virtual void send(Behaviour& to, TriggerEvent event, TriggerVolume& other) const = 0;

private:
    friend class TriggerSystem;
    friend class ContactTracker;
    // Sends the event to every active and enabled behaviour of this volume's object, with
    // `other` as the partner. Behaviours added by a handler meanwhile wait for the next event.
    void deliver(TriggerEvent event, TriggerVolume& other);

    Ref<TriggerSystem> system_;
    std::uint32_t serial_ = 0;  // unique within its system, never reused
    bool woken_ = false;
    Bounds3D bounds_;  // this frame's broad-phase box
    bool shapeMade_ = false;
    std::uint64_t shapeWorldVersion_ = 0;
    ShapeValues shapeValues_{};
    // The behaviours of its object (itself among them), kept as components are added: they live
    // as long as the object, so as long as this volume.
    std::vector<Behaviour*> behaviours_;
    std::size_t componentsSeen_ = 0;
};

}  // namespace engine
