#pragma once
// SoundDesign: the game's sounds, made by its own synthesizer when a sound device opens: a soft
// pop for a tap and a sparkle for a critical one, a coin's tink, a rising bloom for a merge, a
// fanfare for a new animal, a burst for its reveal, a register's chime for a purchase, a gentle
// "no", a ribbon's swish for a gift, a climbing run for a level up, a click for buttons, a swell
// for a new scene, and a calm music loop in C major.
#include "engine/audio/SoundBank.h"
#include "engine/audio/SoundClip.h"
#include "game/economy/GameSound.h"

namespace content {

engine::SoundClip DesignSound(game::GameSound sound);
engine::SoundClip DesignMusic();
// Every sound of the game and the music.
engine::SoundBank BuildSoundBank();

}  // namespace content
