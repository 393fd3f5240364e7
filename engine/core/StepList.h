#pragma once
// StepList: the behaviours that take one step of the frame (Start, Update or LateUpdate) and are
// active and enabled now, kept in creation order. The world adds a behaviour when it is enabled
// and removes it when it is disabled, so a frame walks only the behaviours that run, however many
// sit hidden.
//
// A walk may change the list under it (a step shows, hides or creates objects): after a step that
// changed it, the walk goes on from the first behaviour created after the one just stepped, so
// none is stepped twice or skipped for a shift of the list.
#include <cstdint>
#include <limits>
#include <vector>

namespace engine {

class Behaviour;

class StepList {
public:
    // Where a walk stands. `before` bounds it by creation order: behaviours created at or after it
    // are not taken (the default takes every one, those added during the walk too).
    struct Walk {
        std::uint64_t before = std::numeric_limits<std::uint64_t>::max();
        std::size_t index = 0;
        std::uint64_t last = 0;  // creation order of the behaviour last taken
        std::uint64_t changes = 0;
        bool started = false;
    };

    // Adds b at its place by creation order; adding one already there does nothing.
    void add(Behaviour& b);
    void remove(Behaviour& b);
    std::size_t size() const { return items_.size(); }

    // The walk's next behaviour, or null at its end.
    Behaviour* next(Walk& walk) const;

private:
    std::size_t lowerBound(std::uint64_t order) const;

    std::vector<Behaviour*> items_;
    std::uint64_t changes_ = 0;
};

}  // namespace engine
