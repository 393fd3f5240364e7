#pragma once
// WindowRun: the game in a window: the frame loop with measured frame times, a scenario played in
// the window, the screenshot and the frame statistics at the end.
#include <chrono>

#include "app/Game.h"
#include "app/Scenario.h"

namespace app {

// Returns the process's exit status. `scenario` may be null (a player plays). `started` is when
// the process began, for the time to the first frame.
int RunInWindow(Game& game, const Scenario* scenario,
                std::chrono::steady_clock::time_point started);

}  // namespace app
