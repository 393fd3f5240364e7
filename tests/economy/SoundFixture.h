#pragma once
// The whole game, as in MergeFixture, with its audio recorded: which sounds were started, by
// event, and whether the music plays.
#include "board/MergeFixture.h"
#include "engine/audio/Audio.h"
#include "game/economy/GameSound.h"

struct SoundFixture : MergeFixture {
    engine::RecordingAudioBackend* audio = nullptr;

    void startHeard(const std::vector<std::pair<int, int>>& pieces, int highest,
                    const Presets& more = {}) {
        startWith(pieces, highest, more);
        listen();
    }
    // From here on the game's sounds are recorded (and those before are forgotten).
    void listen() {
        audio = &static_cast<engine::RecordingAudioBackend&>(
            engine::AudioService::find(world())->audio().setBackend(
                std::make_unique<engine::RecordingAudioBackend>()));
    }
    std::uint64_t heard(game::GameSound sound) const {
        return audio->count(game::SoundIdOf(sound));
    }
    std::uint64_t started() { return engine::AudioService::find(world())->audio().startedCount(); }
    bool musicPlays() { return engine::AudioService::find(world())->audio().musicPlaying(); }
};
