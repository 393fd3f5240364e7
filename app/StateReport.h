#pragma once
// StateReport: the game's state as one JSON value, for the scenario commands `state` and
// `expect`. Read from the store and the scene; reading it changes nothing a player would see.
// Each part of the game reports in a file of its own.
#include "app/Json.h"

namespace engine {
class World;
}

namespace app {

class Game;

Json BuildStateReport(Game& game);

// coins, gems and the levels; the board's tiles, dragging, alerts and game end; haptics.
void AddProgressState(Json& state, engine::World& world);
void AddBoardState(Json& state, Json& popup, engine::World& world);
// autoclick, tapCoins, shopCards, upgradeCards; popup.shop and popup.upgrades.
void AddEconomyState(Json& state, Json& popup, engine::World& world);
// camera; popup.levelup, popup.newanimal, popup.reveal, popup.collection; world.scenes (how many
// scene objects are shown) and world.animals (the levels whose animal is shown).
void AddLevelAndWorldState(Json& state, Json& popup, Json& worldState, engine::World& world);
// world.characters (name, position and speed of every walking character), world.sunflowers
// (each patch's State) and world.fire (whether the worker's fire is shown).
void AddCharacterState(Json& worldState, engine::World& world);
// settings (haptics, sound, music), audio (sounds started, music playing); popup.settings.
void AddSettingsState(Json& state, Json& popup, engine::World& world);

}  // namespace app
