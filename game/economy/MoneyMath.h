#pragma once
// MoneyMath: the conversions the economy's single-precision arithmetic ends in. Amounts that a
// float can hold but a 64-bit integer cannot (a price grown past 9.2e18) stay at the largest
// value instead of wrapping or being undefined.
#include <cstdint>

namespace game {

struct MoneyMath {
    MoneyMath() = delete;

    // A balance plus an amount (either may be negative), held within the 64-bit range: coins near
    // the limit plus an income stay at the limit instead of wrapping to a debt.
    static std::int64_t Add(std::int64_t balance, std::int64_t amount);
    // Truncation toward zero, held within the 64-bit range (NaN reads as 0).
    static std::int64_t Truncate(float value);
    // Nearest whole number with halves to the even neighbour (2.5 gives 2, 3.5 gives 4), held
    // within the 32-bit range.
    static std::int32_t RoundToInt(float value);
};

}  // namespace game
