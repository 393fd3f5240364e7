#pragma once
// WaypointReservations: which character of one class holds which waypoint, so two characters of
// that class never head for the same one. Each character class has its own (a monkey never blocks
// a neanderthal), and each world its own, kept as a world service: a test's world and the game's
// never share entries, and the entries end with their world.
//
// Holders are weak references: a character that is destroyed leaves its entry (its waypoint stays
// held) until someone releases that waypoint. Main thread only, like every behaviour step.
#include <cstdint>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class World;
}

namespace game {

template <class Holder>
class WaypointReservations {
public:
    explicit WaypointReservations(engine::World& /*world*/) {}

    bool has(const engine::Ref<engine::GameObject>& waypoint) const {
        return entries_.count(key(waypoint)) != 0;
    }
    // The character holding the waypoint; null when none does or its holder is gone.
    Holder* holder(const engine::Ref<engine::GameObject>& waypoint) const {
        const auto found = entries_.find(key(waypoint));
        return found == entries_.end() ? nullptr : found->second.get();
    }
    // Replaces any holder.
    void reserve(const engine::Ref<engine::GameObject>& waypoint, Holder& by) {
        entries_[key(waypoint)] = engine::Ref<Holder>(by);
    }
    // Whoever holds it.
    void release(const engine::Ref<engine::GameObject>& waypoint) { entries_.erase(key(waypoint)); }
    std::size_t size() const { return entries_.size(); }

private:
    static std::uint64_t key(const engine::Ref<engine::GameObject>& waypoint) {
        const engine::ObjectId id = waypoint.id();
        return (static_cast<std::uint64_t>(id.index) << 32) | id.generation;
    }

    std::map<std::uint64_t, engine::Ref<Holder>> entries_;
};

}  // namespace game
