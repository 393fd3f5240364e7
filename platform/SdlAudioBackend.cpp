/*
 * Encodes each clip of the bank as WAV in memory, has the mixer turn it into a chunk, and keeps
 * those chunks until destruction. Setup runs in the constructor, subsystem first, then device,
 * channels and clips; a failure in the first two leaves open_ false, and then play, music and hold
 * reach no mixer call.
 */
#include "platform/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>
#include <vector>

#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"

namespace platform {

namespace {

constexpr int kMusicChannel = 0;  // reserved: effects never take it
constexpr int kChannels = 16;     // effects overlapping at most
constexpr int kMusicVolume = 90;  // of MIX_MAX_VOLUME (128): music stays under the effects
constexpr int kMusicFadeInMs = 1500;
constexpr int kMusicFadeOutMs = 400;

// A clip as the mixer's chunk, converted to the device's format on loading.
Mix_Chunk* chunkOf(const engine::SoundClip& clip) {
    if (clip.samples.empty()) return nullptr;
    const std::vector<std::uint8_t> wav = engine::EncodeWav(clip);
    // The stream only borrows the bytes of wav, which must outlive the load; the 1 below makes the
    // loader free the stream, even on failure.
    SDL_RWops* source = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
    return source ? Mix_LoadWAV_RW(source, 1) : nullptr;
}

void silent(const std::string& why) {
    engine::Log::warning("no sound: " + why + "; the game goes on silent");
}

}  // namespace

SdlAudioBackend::SdlAudioBackend(const engine::SoundBank& bank) {
    started_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!started_) {
        silent(std::string("cannot start the audio (") + SDL_GetError() + ")");
        return;
    }
    if (Mix_OpenAudio(engine::SoundClip::kSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
        silent(std::string("cannot open the sound device (") + Mix_GetError() + ")");
        return;
    }
    open_ = true;
    Mix_AllocateChannels(kChannels);
    // Keeps channel 0 out of the search by Mix_PlayChannel(-1), so effects get channels 1 to 15.
    Mix_ReserveChannels(1);
    Mix_Volume(kMusicChannel, kMusicVolume);
    load(bank);
}

SdlAudioBackend::~SdlAudioBackend() {
    if (open_) {
        // Playback stops before the chunks are freed, and they are freed before the mixer that
        // made them closes.
        Mix_HaltChannel(-1);
        for (auto& [id, chunk] : chunks_) Mix_FreeChunk(chunk);
        if (music_) Mix_FreeChunk(music_);
        Mix_CloseAudio();
    }
    if (started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::load(const engine::SoundBank& bank) {
    for (const auto& [id, clip] : bank.sounds)
        if (Mix_Chunk* chunk = chunkOf(clip)) chunks_[id] = chunk;
    music_ = chunkOf(bank.music);
    // An empty effect yields no chunk and so counts as not loaded, while empty music is accepted
    // as having none.
    if (chunks_.size() != bank.sounds.size() || (!music_ && !bank.music.samples.empty()))
        engine::Log::warning(std::string("some sounds could not be loaded: ") + Mix_GetError());
}

void SdlAudioBackend::play(engine::SoundId sound) {
    if (!open_) return;
    const auto it = chunks_.find(sound);
    if (it == chunks_.end()) return;
    // With no free channel this returns -1 and the effect is dropped, not queued.
    if (Mix_PlayChannel(-1, it->second, 0) >= 0) ++played_;
}

void SdlAudioBackend::music(bool playing) {
    if (!open_ || !music_) return;
    if (!playing) {
        Mix_FadeOutChannel(kMusicChannel, kMusicFadeOutMs);
        return;
    }
    Mix_FadeInChannel(kMusicChannel, music_, -1, kMusicFadeInMs);
    // A channel starts unpaused: music started while the app is away waits for it.
    if (held_) Mix_Pause(kMusicChannel);
}

void SdlAudioBackend::hold(bool held) {
    held_ = held;
    if (!open_) return;
    if (held)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

}  // namespace platform
