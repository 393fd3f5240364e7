#pragma once
// SdlAudioBackend: plays a SoundBank through SDL2_mixer: each sound effect on a free channel over
// the others, the music looped on a channel of its own, faded in and out. It starts SDL's audio
// for itself and stops it when destroyed. When the device cannot be opened (no sound card, no
// driver) it says so once in the log and stays silent: the game goes on without sound.
//
//   audio.setBackend(std::make_unique<platform::SdlAudioBackend>(content::BuildSoundBank()));
#include <map>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/SoundBank.h"

struct Mix_Chunk;

namespace platform {

class SdlAudioBackend : public engine::AudioBackend {
public:
    explicit SdlAudioBackend(const engine::SoundBank& bank);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    void play(engine::SoundId sound) override;
    void music(bool playing) override;
    void hold(bool held) override;

    // Whether a device is open and sounds can be heard.
    bool open() const { return open_; }
    // Sound effects handed to the device (those it had no free channel for are not counted).
    int playedCount() const { return played_; }

private:
    void load(const engine::SoundBank& bank);

    std::map<engine::SoundId, Mix_Chunk*> chunks_;
    Mix_Chunk* music_ = nullptr;
    bool started_ = false;
    bool open_ = false;
    bool held_ = false;
    int played_ = 0;
};

}  // namespace platform
