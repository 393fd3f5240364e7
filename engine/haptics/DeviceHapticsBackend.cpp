#include "engine/haptics/DeviceHapticsBackend.h"

#include <algorithm>
#include <cassert>

namespace engine {

namespace {

// A light tap and a firmer knock, as short as a phone's own impact feedback.
constexpr HapticPulse kLightImpact{0.35f, 0.02f, 1.0f};
constexpr HapticPulse kMediumImpact{0.65f, 0.035f, 0.8f};
// Longer asks are taken as a fault of the caller: no device should buzz on for ever.
constexpr float kLongestPulse = 5.0f;

}  // namespace

DeviceHapticsBackend::DeviceHapticsBackend(std::unique_ptr<HapticDevice> device)
    : device_(std::move(device)) {
    assert(device_ && "a device back end needs a device");
}

std::optional<HapticPulse> DeviceHapticsBackend::pulseFor(const HapticPattern& pattern) {
    switch (pattern.kind()) {
        case HapticPattern::Kind::LightImpact:
            return kLightImpact;
        case HapticPattern::Kind::MediumImpact:
            return kMediumImpact;
        case HapticPattern::Kind::Constant:
            break;
    }
    if (pattern.amplitude() <= 0.0f || pattern.duration() <= 0.0f) return std::nullopt;
    return HapticPulse{pattern.amplitude(), std::min(pattern.duration(), kLongestPulse),
                       pattern.frequency()};
}

void DeviceHapticsBackend::play(const HapticPattern& pattern) {
    if (!device_->available()) return;
    if (const auto pulse = pulseFor(pattern)) device_->vibrate(*pulse);
}

}  // namespace engine
