/*
 * Creates its Audio on construction, so audio() has one from the start, and passes application
 * pause and resume on as hold.
 */
#include "engine/audio/AudioService.h"

#include "engine/audio/Audio.h"
#include "engine/core/World.h"

namespace engine {

AudioService::AudioService() : audio_(std::make_unique<Audio>()) {}
AudioService::~AudioService() = default;

void AudioService::OnApplicationPause(bool paused) {
    audio_->hold(paused);
}

AudioService* AudioService::find(const World& world) {
    return world.FindObjectOfType<AudioService>(true);
}

}  // namespace engine
