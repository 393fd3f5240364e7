#pragma once
// AudioBackend: where Audio sends what it plays: a sound device (the platform's) or a record
// (RecordingAudioBackend). Owned by its Audio; called on the main thread, never calling back into
// that Audio.
#include "engine/audio/SoundId.h"

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Starts one sound effect over whatever else is playing.
    virtual void play(SoundId sound) = 0;
    // Starts the looped music track (from its beginning) or stops it.
    virtual void music(bool playing) = 0;
    // The app went to the background (true) or came back (false): everything holds meanwhile.
    virtual void hold(bool held) = 0;
};

}  // namespace engine
