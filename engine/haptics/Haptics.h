#pragma once
// Haptics: plays haptic patterns to its back end and counts them. Also the haptics module's face:
// patterns, back ends, the device interface and the service component.
//
// No global instance: the scene's HapticsService owns one. It owns its back end; a back end set
// with setBackend() is reachable through the returned reference for as long as it stays set.
// Patterns played without a back end are counted but go nowhere. Do not call setBackend() from
// inside a back end's play().
#include <cassert>
#include <cstdint>
#include <memory>
#include <type_traits>

#include "engine/haptics/DeviceHapticsBackend.h"
#include "engine/haptics/HapticDevice.h"
#include "engine/haptics/HapticPattern.h"
#include "engine/haptics/HapticsBackend.h"
#include "engine/haptics/HapticsService.h"
#include "engine/haptics/RecordingHapticsBackend.h"

namespace engine {

class Haptics {
public:
    Haptics() = default;
    Haptics(const Haptics&) = delete;
    Haptics& operator=(const Haptics&) = delete;

    void play(const HapticPattern& pattern);
    // Patterns played since creation, whatever the back end.
    std::uint64_t playedCount() const { return playedCount_; }

    // Replaces the back end with the given one (not null) and returns it; clearBackend() leaves
    // none.
    template <class T>
    T& setBackend(std::unique_ptr<T> backend);
    void clearBackend();
    HapticsBackend* backend() const { return backend_.get(); }

private:
    std::unique_ptr<HapticsBackend> backend_;
    std::uint64_t playedCount_ = 0;
    bool playing_ = false;
};

template <class T>
T& Haptics::setBackend(std::unique_ptr<T> backend) {
    static_assert(std::is_base_of_v<HapticsBackend, T>);
    assert(backend && "clearBackend() removes the back end");
    T& set = *backend;
    clearBackend();
    backend_ = std::move(backend);
    return set;
}

}  // namespace engine
