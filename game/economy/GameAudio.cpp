#include "game/economy/GameAudio.h"

#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "game/progress/GameManager.h"

namespace game {

namespace {

// The shortest gap between two starts of the same sound, in seconds: a full board's pieces pay
// in quick runs, and one tink for a run is enough.
double spacing(GameSound sound) {
    return sound == GameSound::CoinIncome ? 0.18 : 0.0;
}

}  // namespace

void GameAudio::Play(const engine::World& world, GameSound sound) {
    if (!GameManager::SoundEnabled()) return;
    if (GameAudio* audio = world.FindObjectOfType<GameAudio>(true)) audio->play(sound);
}

void GameAudio::RefreshMusic(const engine::World& world) {
    if (auto* service = engine::AudioService::find(world))
        service->audio().music(GameManager::MusicEnabled());
}

void GameAudio::Start() {
    RefreshMusic(world());
}

void GameAudio::play(GameSound sound) {
    auto* service = gameObject().GetComponent<engine::AudioService>();
    if (!service) return;
    const double now = time().time;
    double& last = lastStarted_[static_cast<std::size_t>(sound)];
    if (now - last < spacing(sound)) return;
    last = now;
    service->audio().play(SoundIdOf(sound));
}

}  // namespace game
