#include "game/economy/MoneyMath.h"

#include <cmath>
#include <limits>

namespace game {

std::int64_t MoneyMath::Add(std::int64_t balance, std::int64_t amount) {
    std::int64_t sum = 0;
    if (!__builtin_add_overflow(balance, amount, &sum)) return sum;
    return amount > 0 ? std::numeric_limits<std::int64_t>::max()
                      : std::numeric_limits<std::int64_t>::min();
}

std::int64_t MoneyMath::Truncate(float value) {
    // 2^63 is the first float past the range; every float below it converts exactly.
    constexpr float kLimit = 9223372036854775808.0f;
    if (std::isnan(value)) return 0;
    if (value >= kLimit) return std::numeric_limits<std::int64_t>::max();
    if (value < -kLimit) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

std::int32_t MoneyMath::RoundToInt(float value) {
    // nearbyint rounds in the default mode, to nearest with ties to even.
    const double rounded = std::nearbyint(static_cast<double>(value));
    if (std::isnan(rounded)) return 0;
    if (rounded >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
    if (rounded <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(rounded);
}

}  // namespace game
