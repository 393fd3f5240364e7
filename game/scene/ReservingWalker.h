#pragma once
// ReservingWalker: a waypoint character whose class holds its waypoints in a map of its own, so
// two characters of the class never head for the same one (a monkey never blocks a neanderthal).
// The map is kept per world (WaypointReservations, a world service).
#include "engine/core/World.h"
#include "game/scene/WaypointReservations.h"
#include "game/scene/WaypointWalker.h"

namespace game {

template <class Holder>
class ReservingWalker : public WaypointWalker {
public:
    // The class-wide map of who holds which waypoint, in this world.
    static WaypointReservations<Holder>& reservedWaypoints(engine::World& world) {
        return world.Service<WaypointReservations<Holder>>();
    }

    bool IsWaypointAvailable(const engine::Ref<engine::GameObject>& waypoint) {
        return !reservedWaypoints(world()).has(waypoint);
    }
    // Replaces any holder.
    void ReserveWaypoint(const engine::Ref<engine::GameObject>& waypoint) {
        reservedWaypoints(world()).reserve(waypoint, static_cast<Holder&>(*this));
    }
    // Whoever holds it.
    void ReleaseWaypoint(const engine::Ref<engine::GameObject>& waypoint) {
        reservedWaypoints(world()).release(waypoint);
    }

protected:
    bool isFree(const engine::Ref<engine::GameObject>& waypoint) override {
        return IsWaypointAvailable(waypoint);
    }
    void hold(const engine::Ref<engine::GameObject>& waypoint) override {
        ReserveWaypoint(waypoint);
    }
    void letGo(const engine::Ref<engine::GameObject>& waypoint) override {
        ReleaseWaypoint(waypoint);
    }
};

}  // namespace game
