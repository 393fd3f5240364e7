/*
 * Forwards sounds, music and hold to the back end and remembers the music and hold state, so that
 * setBackend() can pass it on to a new one.
 */
#include "engine/audio/Audio.h"

#include <cassert>

namespace engine {

void Audio::play(SoundId sound) {
    ++startedCount_;
    // Sounds asked for while held are counted but dropped, not queued.
    if (!backend_ || held_) return;
    calling_ = true;
    backend_->play(sound);
    calling_ = false;
}

void Audio::music(bool playing) {
    if (playing == musicPlaying_) return;
    musicPlaying_ = playing;
    if (!backend_) return;
    calling_ = true;
    backend_->music(playing);
    calling_ = false;
}

void Audio::hold(bool held) {
    if (held == held_) return;
    held_ = held;
    if (!backend_) return;
    calling_ = true;
    backend_->hold(held);
    calling_ = false;
}

AudioBackend& Audio::setBackend(std::unique_ptr<AudioBackend> backend) {
    assert(backend && "clearBackend() removes the back end");
    clearBackend();
    backend_ = std::move(backend);
    // Hold goes first, so the back end is already held when the music starts.
    if (held_) backend_->hold(true);
    if (musicPlaying_) backend_->music(true);
    return *backend_;
}

void Audio::clearBackend() {
    assert(!calling_ && "a back end must not be replaced from inside its own call");
    backend_.reset();
}

}  // namespace engine
