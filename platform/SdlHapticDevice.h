#pragma once
// SdlHapticDevice: the vibration device for DeviceHapticsBackend, through SDL's haptic support
// (a phone's vibrator, a game pad's rumble). The first device that can rumble is used; with none
// it stays silent. It starts SDL's haptic subsystem for itself and stops it when destroyed, so it
// may outlive or precede the window.
//
//   haptics.setBackend(std::make_unique<engine::DeviceHapticsBackend>(
//       std::make_unique<platform::SdlHapticDevice>()));
#include <string>

#include "engine/haptics/HapticDevice.h"

struct _SDL_Haptic;

namespace platform {

class SdlHapticDevice : public engine::HapticDevice {
public:
    SdlHapticDevice();
    ~SdlHapticDevice() override;
    SdlHapticDevice(const SdlHapticDevice&) = delete;
    SdlHapticDevice& operator=(const SdlHapticDevice&) = delete;

    bool available() const override { return haptic_ != nullptr; }
    void vibrate(const engine::HapticPulse& pulse) override;
    // The device's name, or empty without one.
    const std::string& name() const { return name_; }

private:
    _SDL_Haptic* haptic_ = nullptr;
    bool started_ = false;
    std::string name_;
};

}  // namespace platform
