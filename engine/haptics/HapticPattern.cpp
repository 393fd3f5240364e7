/*
 * Brings a constant pattern's numbers into range as it is built, and gives each kind its printable
 * name.
 */
#include "engine/haptics/HapticPattern.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

float limited(float value, float low, float high) {
    // std::clamp would return NaN unchanged, since its comparisons all fail, hence the test first.
    return std::isnan(value) ? 0.0f : std::clamp(value, low, high);
}

}  // namespace

HapticPattern HapticPattern::Constant(float amplitude, float frequency, float duration) {
    // Constant(2, -1, 3) holds 1, 0 and 3; an infinite duration stays infinite.
    return HapticPattern(Kind::Constant, limited(amplitude, 0.0f, 1.0f),
                         limited(frequency, 0.0f, 1.0f),
                         limited(duration, 0.0f, std::numeric_limits<float>::infinity()));
}

std::string_view HapticPattern::name() const {
    switch (kind_) {
        case Kind::LightImpact:
            return "LightImpact";
        case Kind::MediumImpact:
            return "MediumImpact";
        case Kind::Constant:
            return "Constant";
    }
    return "Constant";
}

}  // namespace engine
