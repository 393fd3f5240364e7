// The SDL haptic device stays silent without a device and takes patterns through the engine's
// device back end without fault.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/haptics/Haptics.h"
#include "platform/SdlHapticDevice.h"

TEST(SdlHapticDevice, WithoutADeviceItIsSilent) {
    auto device = std::make_unique<platform::SdlHapticDevice>();
    if (SDL_NumHaptics() > 0) GTEST_SKIP() << "this machine has a haptic device";
    EXPECT_FALSE(device->available());
    EXPECT_TRUE(device->name().empty());
    engine::Haptics haptics;
    haptics.setBackend(std::make_unique<engine::DeviceHapticsBackend>(std::move(device)));
    haptics.play(engine::HapticPattern::MediumImpact());
    haptics.play(engine::HapticPattern::Constant(1.0f, 0.5f, 0.2f));
    EXPECT_EQ(haptics.playedCount(), 2u);
}
