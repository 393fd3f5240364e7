/*
 * Detects overlapping pairs and tells both volumes of a pair when their overlap begins, lasts or
 * ends. Data runs one way through a step: volumes_ is filtered into live_, the sweep turns that
 * into current_, and comparing current_ with contacts_ fills events_. Handlers run only after
 * that, so they cannot disturb the lists the search reads. removeDestroyed edits contacts_ between
 * steps, which keeps the next comparison from reporting those pairs as ended again.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>
#include <cassert>

#include "engine/core/GameObject.h"

namespace engine {

namespace {

// The swap gives both argument orders one key: serials 7 and 3 become 3 in the high half and 7 in
// the low half. The widening must come before the shift, since shifting a 32-bit value by 32 is
// undefined.
std::uint64_t pairKey(std::uint32_t a, std::uint32_t b) {
    if (a > b) std::swap(a, b);
    return (std::uint64_t{a} << 32) | b;
}

bool lives(const Ref<TriggerVolume>& volume) {
    const TriggerVolume* v = volume.get();
    return v && !v->gameObject().destroyPending();
}

}  // namespace

// A volume must be added only once; a second entry would put its pairs into current_ twice under
// the same key.
void ContactTracker::add(TriggerVolume& volume, std::uint32_t serial) {
    volume.serial_ = serial;
    volumes_.emplace_back(volume);
}

void ContactTracker::step(std::uint64_t pass) {
    assert(!stepping_ && "the trigger step must not be re-entered from a handler");
    stepping_ = true;
    gatherParticipants(pass);
    findOverlaps();
    collectEvents();
    // The swap follows the comparison, which needs the old pairs, and precedes delivery, so
    // handlers already see this step's contact count.
    contacts_.swap(current_);
    deliverEvents();
    stepping_ = false;
}

void ContactTracker::gatherParticipants(std::uint64_t pass) {
    // No transform changes while the shapes are gathered: one pass checks each parent once.
    std::erase_if(volumes_, [](const Ref<TriggerVolume>& v) { return !v; });
    // Raw pointers are enough here because live_ is read only before the first handler runs.
    live_.clear();
    for (const Ref<TriggerVolume>& ref : volumes_) {
        TriggerVolume* volume = ref.get();
        if (!volume->participates()) continue;
        volume->bounds_ = volume->refreshShape(pass);
        live_.push_back(volume);
    }
}

void ContactTracker::findOverlaps() {
    current_.clear();
    // The early break below relies on this order by left edge.
    std::sort(live_.begin(), live_.end(), [](const TriggerVolume* a, const TriggerVolume* b) {
        return a->bounds_.min.x < b->bounds_.min.x;
    });
    for (std::size_t i = 0; i < live_.size(); ++i) {
        for (std::size_t j = i + 1; j < live_.size(); ++j) {
            // All later boxes start at least as far right, so none can reach box i either. With
            // box i spanning 0 to 2 and later left edges at 1, 2 and 3, the first two are tested
            // and 3 ends the loop.
            if (live_[j]->bounds_.min.x > live_[i]->bounds_.max.x) break;
            testPair(*live_[i], *live_[j]);
        }
    }
    std::sort(current_.begin(), current_.end(),
              [](const Contact& x, const Contact& y) { return x.key < y.key; });
}

void ContactTracker::testPair(TriggerVolume& a, TriggerVolume& b) {
    if (!a.isTrigger && !b.isTrigger) return;
    if (&a.gameObject() == &b.gameObject()) return;  // an object does not trigger itself
    const Bounds3D& p = a.bounds_;
    const Bounds3D& q = b.bounds_;
    // The sweep has already established the overlap along x, so only y and z are left to check.
    if (p.min.y > q.max.y || q.min.y > p.max.y || p.min.z > q.max.z || q.min.z > p.max.z) return;
    if (!a.overlapsKept(b)) return;
    // The earlier registered volume is told first, whatever the sweep's order.
    TriggerVolume& first = a.serial_ < b.serial_ ? a : b;
    TriggerVolume& second = &first == &a ? b : a;
    current_.push_back(
        {pairKey(a.serial_, b.serial_), Ref<TriggerVolume>(first), Ref<TriggerVolume>(second)});
}

void ContactTracker::collectEvents() {
    // Exits first, so a volume that one partner leaves as another arrives ends in the right state.
    events_.clear();
    collect(TriggerEvent::Exit);
    collect(TriggerEvent::Enter);
    collect(TriggerEvent::Stay);
}

void ContactTracker::collect(TriggerEvent kind) {
    // Both lists are sorted by key: one merge walk tells ended, new and lasting pairs apart.
    std::size_t i = 0, j = 0;
    // Old keys 5, 8 and new keys 8, 9 give 5 as ended, 8 as lasting and 9 as begun. The walk is
    // the same for each kind; only the matching outcome is recorded, so three calls group the
    // events by kind.
    while (i < contacts_.size() || j < current_.size()) {
        if (j == current_.size() || (i < contacts_.size() && contacts_[i].key < current_[j].key)) {
            const Contact& ended = contacts_[i++];
            // A pair whose volume was destroyed has had its exit at the destroy.
            if (kind == TriggerEvent::Exit && ended.a && ended.b)
                events_.push_back({kind, ended.a, ended.b});
        } else if (i == contacts_.size() || current_[j].key < contacts_[i].key) {
            const Contact& began = current_[j++];
            if (kind == TriggerEvent::Enter) events_.push_back({kind, began.a, began.b});
        } else {
            const Contact& lasting = current_[j++];
            ++i;
            if (kind == TriggerEvent::Stay) events_.push_back({kind, lasting.a, lasting.b});
        }
    }
}

void ContactTracker::deliverEvents() {
    for (std::size_t k = 0; k < events_.size(); ++k) {
        const Event event = events_[k];
        TriggerVolume* a = event.a.get();
        TriggerVolume* b = event.b.get();
        // If either volume is gone by now, the event is dropped for both sides.
        if (!a || !b) continue;
        a->deliver(event.kind, *b);
        b->deliver(event.kind, *a);
    }
}

void ContactTracker::removeDestroyed(TriggerVolume& volume) {
    assert(!stepping_);
    const Ref<TriggerVolume> self(volume);
    std::vector<Ref<TriggerVolume>> partners;
    // Partners are only noted while the list is being edited; their handlers run once contacts_ is
    // consistent again.
    std::erase_if(contacts_, [&](const Contact& c) {
        if (c.a == self)
            partners.push_back(c.b);
        else if (c.b == self)
            partners.push_back(c.a);
        else
            return false;
        return true;
    });
    for (const Ref<TriggerVolume>& partner : partners)
        if (lives(partner)) partner->deliver(TriggerEvent::Exit, volume);
}

}  // namespace engine
