#pragma once
// Audio: starts sound effects and the music on its back end and counts what it started. Also the
// audio module's face: sound ids, clips, the synthesizer, back ends and the service component.
//
// No global instance: the scene's AudioService owns one. It owns its back end; without one,
// sounds are counted and go nowhere (headless runs). Whether a sound should play at all is the
// caller's decision: Audio plays what it is asked to. Do not call setBackend() from inside a back
// end's call.
#include <cstdint>
#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundId.h"
#include "engine/audio/Synth.h"
#include "engine/audio/WavFile.h"

namespace engine {

class Audio {
public:
    Audio() = default;
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    void play(SoundId sound);
    // Sound effects started since creation, whatever the back end.
    std::uint64_t startedCount() const { return startedCount_; }

    // Starts the looped music (when it is not playing) or stops it.
    void music(bool playing);
    bool musicPlaying() const { return musicPlaying_; }

    // While held (the app in the background) nothing sounds; music resumes where it was.
    void hold(bool held);
    bool held() const { return held_; }

    // Replaces the back end (not null) and brings it to the current state: music and hold.
    AudioBackend& setBackend(std::unique_ptr<AudioBackend> backend);
    void clearBackend();
    AudioBackend* backend() const { return backend_.get(); }

private:
    std::unique_ptr<AudioBackend> backend_;
    std::uint64_t startedCount_ = 0;
    bool musicPlaying_ = false;
    bool held_ = false;
    bool calling_ = false;
};

}  // namespace engine
