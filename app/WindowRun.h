#pragma once
// WindowRun: the game in a window: the frame loop with measured frame times, a scenario played in
// the window, the screenshot and the frame statistics at the end.
#include "app/Game.h"
#include "app/Scenario.h"

namespace app {

// Returns the process's exit status. `scenario` may be null (a player plays).
int RunInWindow(Game& game, const Scenario* scenario);

}  // namespace app
