#pragma once
// StateReport: the game's state as one JSON value, for the scenario commands `state` and
// `expect`. Read from the store and the scene; reading it changes nothing a player would see.
#include "app/Json.h"

namespace app {

class Game;

Json BuildStateReport(Game& game);

}  // namespace app
