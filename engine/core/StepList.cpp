/*
 * Keeps behaviour pointers sorted by creation order, so add, remove and a walk's recovery share
 * one binary search. Each real change to the list bumps a counter, which a walk compares with its
 * own copy to learn that its index may be stale.
 */
#include "engine/core/StepList.h"

#include <algorithm>

#include "engine/core/Behaviour.h"

namespace engine {

std::size_t StepList::lowerBound(std::uint64_t order) const {
    const auto at = std::lower_bound(
        items_.begin(), items_.end(), order,
        [](const Behaviour* b, std::uint64_t o) { return b->creationOrder() < o; });
    return static_cast<std::size_t>(at - items_.begin());
}

void StepList::add(Behaviour& b) {
    const std::size_t at = lowerBound(b.creationOrder());
    if (at < items_.size() && items_[at] == &b) return;
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at), &b);
    ++changes_;
}

void StepList::remove(Behaviour& b) {
    const std::size_t at = lowerBound(b.creationOrder());
    if (at == items_.size() || items_[at] != &b) return;
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(at));
    ++changes_;
}

Behaviour* StepList::next(Walk& walk) const {
    // With orders 3, 5, 8 and 5 just taken, removing 5 leaves the index at 2, past the end;
    // searching for 6 gives 1, the behaviour with order 8.
    if (walk.started && walk.changes != changes_) walk.index = lowerBound(walk.last + 1);
    walk.changes = changes_;
    walk.started = true;
    if (walk.index >= items_.size()) return nullptr;
    Behaviour* b = items_[walk.index];
    if (b->creationOrder() >= walk.before) return nullptr;
    ++walk.index;
    walk.last = b->creationOrder();
    return b;
}

}  // namespace engine
