#pragma once
// HapticsBackend: where Haptics sends the patterns it plays: a device (DeviceHapticsBackend) or a
// record (RecordingHapticsBackend). Owned by its Haptics; play() is called on the main thread and
// must not call back into that Haptics.
#include "engine/haptics/HapticPattern.h"

namespace engine {

class HapticsBackend {
public:
    virtual ~HapticsBackend() = default;
    virtual void play(const HapticPattern& pattern) = 0;
};

}  // namespace engine
