#include "game/progress/Constants.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <stdexcept>

#include "engine/core/Log.h"
#include "game/progress/ListExtensions.h"

namespace game {
namespace {

// Separators of the user's numeric locale; the C locale has no group separator, and amounts
// still read better grouped, so "," and "." stand in for missing ones.
struct Separators {
    std::string decimal;
    std::string group;
};

Separators numericSeparators() {
    const std::lconv* conv = std::localeconv();
    Separators s{conv->decimal_point, conv->thousands_sep};
    if (s.decimal.empty()) s.decimal = ".";
    if (s.group.empty()) s.group = ",";
    return s;
}

// A decimal magnitude split at its point.
struct Decimal {
    std::string whole;
    std::string fraction;
    bool isZero() const {
        return whole.find_first_not_of('0') == std::string::npos &&
               fraction.find_first_not_of('0') == std::string::npos;
    }
};

// Adds one unit in the last place of a digit string; returns whether it carried out of it.
bool incrementDigits(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return false;
        }
        *it = '0';
    }
    return true;
}

// Digits of a decimal and the position of its point within them (0: before the first digit).
struct DigitString {
    std::string digits;
    int pointPos;
};

// |value| written with 7 significant digits, the precision of a single-precision number.
DigitString sevenDigits(float value) {
    char buf[32];
    const auto end =
        std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 6)
            .ptr;
    const std::string_view text(buf, static_cast<size_t>(end - buf));  // d.dddddde±XX
    const size_t e = text.find('e');
    int exponent = 0;
    std::from_chars(text.data() + e + 2, end, exponent);
    if (text[e + 1] == '-') exponent = -exponent;
    DigitString d{std::string(text.substr(0, 1)) + std::string(text.substr(2, 6)), exponent + 1};
    if (d.pointPos <= 0) {
        d.digits.insert(0, static_cast<size_t>(-d.pointPos), '0');
        d.pointPos = 0;
    }
    return d;
}

// |value| as amounts are shown: written with 7 significant digits, then that decimal rounded to
// `decimals` places, halves away from zero. Rounding the written decimal rather than the binary
// value makes 1.15 read 1.2, not 1.1.
Decimal shownDecimal(float value, int decimals) {
    auto [digits, pointPos] = sevenDigits(value);
    const size_t keep = static_cast<size_t>(pointPos + decimals);
    if (digits.size() > keep) {
        const bool roundUp = digits[keep] >= '5';
        digits.resize(keep);
        if (roundUp && incrementDigits(digits)) {
            digits.insert(0, 1, '1');
            ++pointPos;
        }
    }
    digits.resize(std::max(digits.size(), keep), '0');
    Decimal d{digits.substr(0, static_cast<size_t>(pointPos)),
              digits.substr(static_cast<size_t>(pointPos))};
    if (d.whole.empty()) d.whole = "0";
    return d;
}

std::string grouped(const std::string& whole, const std::string& separator) {
    std::string out;
    for (size_t i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0) out += separator;
        out += whole[i];
    }
    return out;
}

// "#,##0" when wholeNumber, otherwise "0.0".
std::string formatQuotient(float q, bool wholeNumber) {
    const Separators sep = numericSeparators();
    const Decimal d = shownDecimal(q, wholeNumber ? 0 : 1);
    std::string text = (q < 0 && !d.isZero()) ? "-" : "";
    if (wholeNumber) return text + grouped(d.whole, sep.group);
    return text + d.whole + sep.decimal + d.fraction;
}

// The float-to-int conversion of the hardware: a value outside the int range (or NaN) gives the
// "integer indefinite" INT32_MIN instead of undefined behaviour.
int32_t truncateToInt32(float v) {
    if (!(v >= -2147483648.0f && v < 2147483648.0f)) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

// One colour byte from two hex digits; white space around them is accepted.
float hexByte(std::string_view code, std::string_view pair) {
    constexpr std::string_view space = " \t\n\v\f\r";
    const size_t first = pair.find_first_not_of(space);
    const size_t last = pair.find_last_not_of(space);
    unsigned value = 0;
    if (first != std::string_view::npos) {
        const char* begin = pair.data() + first;
        const char* end = pair.data() + last + 1;
        const auto [ptr, ec] = std::from_chars(begin, end, value, 16);
        if (ec == std::errc() && ptr == end) return static_cast<float>(value) / 255.0f;
    }
    throw std::invalid_argument("Invalid hex code \"" + std::string(code) + "\": \"" +
                                std::string(pair) + "\" is not a hexadecimal byte.");
}

// Exactly `width` decimal digits of text at pos, no sign, no white space.
std::optional<unsigned> fixedDigits(std::string_view text, size_t pos, size_t width) {
    const char* begin = text.data() + pos;
    const char* end = begin + width;
    unsigned value = 0;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// "dd/MM/yyyy", a real calendar date; year 0000 is no year of the calendar the stamps use.
std::optional<std::chrono::sys_days> parseDate(std::string_view text) {
    if (text.size() != 10 || text[2] != '/' || text[5] != '/') return std::nullopt;
    const auto d = fixedDigits(text, 0, 2);
    const auto m = fixedDigits(text, 3, 2);
    const auto y = fixedDigits(text, 6, 4);
    if (!d || !m || !y || *y == 0) return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year(static_cast<int>(*y)),
                                           std::chrono::month(*m), std::chrono::day(*d)};
    if (!date.ok()) return std::nullopt;
    return std::chrono::sys_days(date);
}

// "dd/MM/yyyy HH:mm:ss" on a 24-hour clock.
std::optional<std::chrono::sys_seconds> parseDateTime(std::string_view text) {
    if (text.size() != 19 || text[10] != ' ' || text[13] != ':' || text[16] != ':')
        return std::nullopt;
    const auto date = parseDate(text.substr(0, 10));
    const auto h = fixedDigits(text, 11, 2);
    const auto m = fixedDigits(text, 14, 2);
    const auto s = fixedDigits(text, 17, 2);
    if (!date || !h || !m || !s || *h > 23 || *m > 59 || *s > 59) return std::nullopt;
    return *date + std::chrono::hours(*h) + std::chrono::minutes(*m) + std::chrono::seconds(*s);
}

std::chrono::sys_days parseDateOrThrow(std::string_view text) {
    const auto date = parseDate(text);
    if (!date)
        throw std::invalid_argument("Invalid date \"" + std::string(text) +
                                    "\": expected dd/MM/yyyy.");
    return *date;
}

}  // namespace

std::string Constants::GetDenomination(int64_t coins) {
    struct Band {
        int64_t above;
        int64_t divisor;
        std::string_view suffix;
    };
    // No band of its own between "b" and "qd": 10^12 is written "1qd".
    static constexpr std::array<Band, 5> bands{{{999999999999999999, 1000000000000000000, "s"},
                                                {999999999999999, 1000000000000000, "qt"},
                                                {999999999999, 1000000000000, "qd"},
                                                {999999999, 1000000000, "b"},
                                                {999999, 1000000, "m"}}};
    for (const Band& band : bands)
        if (coins > band.above) return FormatNumber(coins, band.divisor, band.suffix);
    if (coins < 1000) return std::to_string(coins);
    return FormatNumber(coins, 1000, "k");
}

std::string Constants::FormatNumber(int64_t number, int64_t divisor, std::string_view suffix) {
    const float q = static_cast<float>(number) / static_cast<float>(divisor);
    if (!std::isfinite(q)) {
        char buf[16];
        const auto end = std::to_chars(buf, buf + sizeof buf, std::isnan(q) ? std::fabs(q) : q).ptr;
        return std::string(buf, end) + std::string(suffix);
    }
    const float r = std::nearbyint(q);  // halves to even
    return formatQuotient(q, std::fabs(q - r) < 0.0001f) + std::string(suffix);
}

std::string Constants::FormatTime(int seconds) {
    const std::chrono::seconds span(seconds);
    const auto mins = std::chrono::duration_cast<std::chrono::minutes>(span);
    const auto secs = span - mins;
    // A negative span keeps one leading minus, not one on each part.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s%02d:%02d", seconds < 0 ? "-" : "",
                  static_cast<int>(std::abs(mins.count())),
                  static_cast<int>(std::abs(secs.count())));
    return buf;
}

glm::vec4 Constants::GetColorFromHex(std::string_view hexCode, float alpha) {
    const size_t start = hexCode.find_first_not_of('#');
    const std::string_view code =
        start == std::string_view::npos ? std::string_view() : hexCode.substr(start);
    if (code.size() != 6) {
        engine::Log::warning("Invalid hex code provided. Hex code must be 6 characters long.");
        return {1.0f, 1.0f, 1.0f, 1.0f};
    }
    // A fraction of 1 whose byte wraps: 100 gives 25500, whose low byte is 156.
    const auto alphaByte = static_cast<uint8_t>(truncateToInt32(alpha * 255.0f));
    return {hexByte(hexCode, code.substr(0, 2)), hexByte(hexCode, code.substr(2, 2)),
            hexByte(hexCode, code.substr(4, 2)), static_cast<float>(alphaByte) / 255.0f};
}

bool Constants::IsCanvasObjectOnScreen(glm::vec3 screenPoint, glm::vec2 screenSize) {
    return 2.0f * std::fabs(screenPoint.x) <= screenSize.x &&
           2.0f * std::fabs(screenPoint.y) <= screenSize.y;
}

int Constants::CalculateDayDifference(std::string_view dateString1, std::string_view dateString2) {
    const auto days = parseDateOrThrow(dateString2) - parseDateOrThrow(dateString1);
    return static_cast<int>(std::abs(days.count()));
}

int Constants::CalculateHoursDifference(std::string_view time1, std::string_view time2,
                                        std::string_view date1, std::string_view date2) {
    const auto first = parseDateTime(std::string(date1) + " " + std::string(time1));
    if (!first) {
        engine::Log::error("Invalid date1 or time1 format");
        return 0;
    }
    const auto second = parseDateTime(std::string(date2) + " " + std::string(time2));
    if (!second) {
        engine::Log::error("Invalid date2 or time2 format");
        return 0;
    }
    return static_cast<int>(std::chrono::floor<std::chrono::hours>(*second - *first).count());
}

float Constants::UpgradeValue(int upgradeType, int level) {
    if (upgradeType < 0 || upgradeType >= static_cast<int>(UpgradeStartValue.size())) return 0.0f;
    const auto t = static_cast<std::size_t>(upgradeType);
    // Product first, then the sum, each rounded to single precision (no fused multiply-add).
    const float gain = UpgradeIncrementValue[t] * static_cast<float>(level - 1);
    return UpgradeStartValue[t] + gain;
}

float Constants::PriceGrowth(int purchases) {
    return static_cast<float>(
        std::pow(static_cast<double>(PurchasePriceGrowth), static_cast<double>(purchases)));
}

int Constants::SceneLevelOf(int highestLevel) {
    return ListExtensions::UpperBound(ImageLevelRequiredToSceneChange, highestLevel);
}

int Constants::MergesToLevelUp(int playerLevel) {
    const int last = static_cast<int>(MergesRequiredToLevelUp.size()) - 1;
    return MergesRequiredToLevelUp[static_cast<std::size_t>(std::clamp(playerLevel, 0, last))];
}

}  // namespace game
