/*
 * Opens the first haptic device that can rumble and plays pulses on it. Without one, haptic_ stays
 * null and vibrate does nothing.
 */
#include "platform/SdlHapticDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace platform {

SdlHapticDevice::SdlHapticDevice() {
    started_ = SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0;
    if (!started_) return;
    for (int i = 0; i < SDL_NumHaptics() && !haptic_; ++i) {
        SDL_Haptic* h = SDL_HapticOpen(i);
        if (!h) continue;
        // Support alone is not enough: the rumble must also be initialised before it can play, so
        // a device failing either step is closed and the search goes on.
        if (SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) {
            haptic_ = h;
            const char* n = SDL_HapticName(i);
            name_ = n ? n : "haptic device";
            engine::Log::info("vibration through " + name_);
        } else {
            SDL_HapticClose(h);
        }
    }
}

SdlHapticDevice::~SdlHapticDevice() {
    if (haptic_) SDL_HapticClose(haptic_);
    if (started_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void SdlHapticDevice::vibrate(const engine::HapticPulse& pulse) {
    if (!haptic_) return;
    // SDL's rumble has a strength and a length; sharpness has no control there.
    const float strength = std::clamp(pulse.strength, 0.0f, 1.0f);
    // Rounded to whole milliseconds and kept within 1 to 5000: 0.25 s gives 250, 0 gives 1, 8 s
    // gives 5000.
    const auto ms =
        static_cast<Uint32>(std::clamp(std::lround(pulse.seconds * 1000.0f), 1L, 5000L));
    SDL_HapticRumblePlay(haptic_, strength, ms);
}

}  // namespace platform
