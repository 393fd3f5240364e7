/*
 * Joins this frame's damage with that of the frames a back buffer missed, or marks everything when
 * the kept frames don't reach back far enough or had other bounds.
 */
#include "platform/WindowDamage.h"

#include <cstddef>

namespace platform {

DamageRegion WindowDamage::Stale(const DamageRegion& drawn, int age) {
    DamageRegion stale = drawn;
    const std::size_t earlierFrames = age > 0 ? static_cast<std::size_t>(age - 1) : 0;
    if (age < 1 || earlierFrames > earlier_.size()) {
        stale.AddAll();
    } else {
        for (std::size_t i = 0; i < earlierFrames; ++i)
            if (earlier_[i].bounds() == drawn.bounds())
                stale.Add(earlier_[i]);
            else
                stale.AddAll();
    }
    earlier_.push_front(drawn);
    // At most three frames stay, enough for age 4, which needs 4 - 1 earlier ones.
    if (earlier_.size() >= static_cast<std::size_t>(kMaxAge)) earlier_.pop_back();
    return stale;
}

}  // namespace platform
