#pragma once
// WindowDamage: what the window's back buffer lacks of the frame. A buffer drawn `age` frames ago
// lacks what those frames changed, so the frame damage of the last few frames is kept; a buffer
// of unknown age (0), or older than what is kept, lacks everything. A plain value.
#include <deque>

#include "platform/DamageRegion.h"

namespace platform {

class WindowDamage {
public:
    static constexpr int kMaxAge = 4;

    // What to copy to a back buffer `age` frames old, this frame's damage being `drawn` (which
    // is kept for the frames to come).
    DamageRegion Stale(const DamageRegion& drawn, int age);
    // The frames kept no longer match the window's (a new size, say).
    void Forget() { earlier_.clear(); }

private:
    std::deque<DamageRegion> earlier_;  // the last frame's damage first
};

}  // namespace platform
