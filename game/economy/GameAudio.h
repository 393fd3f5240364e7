#pragma once
// GameAudio: plays the game's sounds by event and keeps the music to the player's settings.
// Placed once in the scene, on the AudioService's object. A sound plays only while sound effects
// are on; the coin income of many pieces at once is spaced out, so a full board does not rattle.
// At start the music plays if it is on.
#include <array>

#include "engine/core/Behaviour.h"
#include "game/economy/GameSound.h"

namespace game {

class GameAudio : public engine::Behaviour {
public:
    // Plays `sound` through the scene's GameAudio (nothing without one, or with sound off).
    static void Play(const engine::World& world, GameSound sound);
    // Starts or stops the music as the setting says.
    static void RefreshMusic(const engine::World& world);

    GameAudio() { lastStarted_.fill(-1.0e9); }

    void Start() override;

private:
    void play(GameSound sound);

    // When each sound last started, by id; the spacing is measured on the game's clock.
    std::array<double, kGameSounds.size() + 1> lastStarted_{};
};

}  // namespace game
