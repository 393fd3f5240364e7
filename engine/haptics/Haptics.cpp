/*
 * Passes patterns on, flagging the call so that clearBackend() can assert against it.
 */
#include "engine/haptics/Haptics.h"

#include <cassert>

namespace engine {

void Haptics::play(const HapticPattern& pattern) {
    ++playedCount_;
    if (!backend_) return;
    playing_ = true;
    backend_->play(pattern);
    playing_ = false;
}

void Haptics::clearBackend() {
    // reset() would destroy the object whose play() is still running.
    assert(!playing_ && "a back end must not be replaced from inside its own play()");
    backend_.reset();
}

}  // namespace engine
