#pragma once
// ContactTracker: the trigger volumes of one dimension (2D or 3D) of a TriggerSystem and the
// pairs that overlapped at the last step. Owned by its TriggerSystem; used only by it.
//
// step() runs once a frame in the trigger phase: it finds this frame's overlapping pairs (a sort
// and sweep along x, then the exact test), compares them with the last step's and delivers exits,
// then enters, then stays, pair by pair in registration order, the earlier registered volume's
// object first. The events are collected first and delivered from that list, so handlers may
// create, hide or destroy objects; a volume created by a handler joins at the next step. step()
// must not be re-entered from a handler. Working lists are kept between frames so a step
// allocates nothing once they have grown.
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/TriggerVolume.h"

namespace engine {

class ContactTracker {
public:
    void add(TriggerVolume& volume, std::uint32_t serial);
    // `pass`: a new transform pass of the world (World::NewTransformPass).
    void step(std::uint64_t pass);
    // Ends the pairs of a volume whose object is being destroyed (its OnDestroy): each partner
    // that lives on, and is not being destroyed itself, gets its exit now.
    void removeDestroyed(TriggerVolume& volume);

    std::size_t volumeCount() const { return volumes_.size(); }
    std::size_t contactCount() const { return contacts_.size(); }

private:
    struct Contact {
        std::uint64_t key;  // the pair's two serials, lower first
        Ref<TriggerVolume> a;
        Ref<TriggerVolume> b;
    };
    struct Event {
        TriggerEvent kind;
        Ref<TriggerVolume> a;
        Ref<TriggerVolume> b;
    };

    void gatherParticipants(std::uint64_t pass);
    void findOverlaps();
    void collectEvents();
    void collect(TriggerEvent kind);
    void deliverEvents();
    void testPair(TriggerVolume& a, TriggerVolume& b);

    std::vector<Ref<TriggerVolume>> volumes_;  // registration order
    std::vector<TriggerVolume*> live_;         // this step's participants
    std::vector<Contact> contacts_;            // the last step's pairs, sorted by key
    std::vector<Contact> current_;             // this step's pairs
    std::vector<Event> events_;
    bool stepping_ = false;
};

}  // namespace engine
