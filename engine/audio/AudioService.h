#pragma once
// AudioService: the behaviour through which the scene's behaviours reach its Audio; it owns it.
// Whoever builds the scene adds one to a scene object; the app gives its Audio a back end (the
// sound device in a window; none when headless). It holds the audio while the app is in the
// background. Behaviours find it with find(world); the Audio lives as long as the component.
#include <memory>

#include "engine/core/Behaviour.h"

namespace engine {

class Audio;
class World;

class AudioService : public Behaviour {
public:
    AudioService();
    ~AudioService() override;

    Audio& audio() const { return *audio_; }

    void OnApplicationPause(bool paused) override;

    // The world's first service, hidden or not, or null.
    static AudioService* find(const World& world);

private:
    std::unique_ptr<Audio> audio_;
};

}  // namespace engine
