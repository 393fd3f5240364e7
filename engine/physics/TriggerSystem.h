#pragma once
// TriggerSystem: the scene's trigger volumes and the pairs among them. Whoever builds the scene
// adds one to a scene object (world.CreateObject("Physics").AddComponent<TriggerSystem>()); it
// lives as long as that object and runs in the trigger phase of every frame (step 2) while it
// lives. Colliders find it when they wake (the first one in the world, hidden or not); colliders
// that already exist when it is added are gathered then. A world without one reports no triggers.
//
// Each frame, among woken, active and enabled colliders: 3D with 3D, 2D with 2D, at least one of
// the pair a trigger, never two colliders of the same object. Enter on the first frame of an
// overlap, Stay on each later frame, Exit when it ends or when either collider is disabled,
// hidden or destroyed (see TriggerVolume), to every active and enabled behaviour of both objects.
#include <cstddef>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/physics/ContactTracker.h"

namespace engine {

class World;
class TriggerVolume;

class TriggerSystem : public Component {
public:
    TriggerSystem() = default;
    ~TriggerSystem() override;

    // The world's system, or null.
    static TriggerSystem* find(const World& world);

    // Pairs that overlapped at the last trigger step.
    std::size_t contactCount3D() const { return volumes3D_.contactCount(); }
    std::size_t contactCount2D() const { return volumes2D_.contactCount(); }

protected:
    void attached() override;

private:
    friend class TriggerVolume;
    void add(TriggerVolume& volume);
    void volumeDestroyed(TriggerVolume& volume);
    void step();

    World* world_ = nullptr;  // kept: the object may be mid-destruction when this one goes
    int systemId_ = 0;
    std::uint32_t nextSerial_ = 1;
    ContactTracker volumes3D_;
    ContactTracker volumes2D_;
};

}  // namespace engine
