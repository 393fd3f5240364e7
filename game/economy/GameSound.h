#pragma once
// GameSound: the game's sound effects, one for each event a player should hear. The numbers are
// the engine's sound ids; the sounds themselves are made by the content's sound design.
#include <array>
#include <cstdint>

#include "engine/audio/SoundId.h"

namespace game {

enum class GameSound : std::uint16_t {
    Merge = 1,
    NewAnimal,
    RevealBurst,
    CoinIncome,
    Tap,
    CriticalTap,
    Purchase,
    NotEnoughMoney,
    GiftOpen,
    LevelUp,
    Button,
    SceneChange,
};

inline constexpr std::array<GameSound, 12> kGameSounds{
    GameSound::Merge,    GameSound::NewAnimal,   GameSound::RevealBurst, GameSound::CoinIncome,
    GameSound::Tap,      GameSound::CriticalTap, GameSound::Purchase,    GameSound::NotEnoughMoney,
    GameSound::GiftOpen, GameSound::LevelUp,     GameSound::Button,      GameSound::SceneChange,
};

constexpr engine::SoundId SoundIdOf(GameSound sound) {
    return {static_cast<std::uint16_t>(sound)};
}

}  // namespace game
