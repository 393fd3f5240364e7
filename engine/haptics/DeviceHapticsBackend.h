#pragma once
// DeviceHapticsBackend: plays patterns on a HapticDevice that it owns. The presets become short
// fixed pulses; a constant pattern becomes one pulse of its amplitude, length and frequency (as
// sharpness), at most 5 seconds long. Nothing is sent when there is no device, nor for a pattern
// that cannot be felt (zero amplitude or zero duration).
#include <memory>
#include <optional>

#include "engine/haptics/HapticDevice.h"
#include "engine/haptics/HapticsBackend.h"

namespace engine {

class DeviceHapticsBackend : public HapticsBackend {
public:
    explicit DeviceHapticsBackend(std::unique_ptr<HapticDevice> device);

    void play(const HapticPattern& pattern) override;

    // The pulse a pattern becomes, or none when it cannot be felt.
    static std::optional<HapticPulse> pulseFor(const HapticPattern& pattern);

    HapticDevice& device() const { return *device_; }

private:
    std::unique_ptr<HapticDevice> device_;
};

}  // namespace engine
