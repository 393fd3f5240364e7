#pragma once
// HapticDevice: what a platform's vibration device implements (the platform layer does it with
// SDL's haptic support); DeviceHapticsBackend turns patterns into its pulses. Owned by its
// DeviceHapticsBackend: a device that holds a platform handle must be destroyed before the
// platform shuts down, so destroy the world (which owns the Haptics) first.
namespace engine {

// One vibration: strength in [0, 1], length in seconds (> 0, finite), and sharpness in [0, 1] (low
// is a soft rumble, high a crisp buzz; a device that has no such control ignores it).
struct HapticPulse {
    float strength = 0.0f;
    float seconds = 0.0f;
    float sharpness = 0.0f;
    friend bool operator==(const HapticPulse&, const HapticPulse&) = default;
};

class HapticDevice {
public:
    virtual ~HapticDevice() = default;
    // Whether a device is there to vibrate; pulses are not sent otherwise.
    virtual bool available() const = 0;
    virtual void vibrate(const HapticPulse& pulse) = 0;
};

}  // namespace engine
