#pragma once
// BaselineCheck: compares the pacing report of a run with a baseline report of the same run (the
// same persona, seed and play time): every time to an animal level and to a player level may
// move by at most a share of the baseline's time. A level reached in one and not in the other
// has moved too. Returns one line for each difference; none when the pacing holds.
#include <string>
#include <vector>

namespace app {

class Json;

std::vector<std::string> CompareWithBaseline(const Json& baseline, const Json& report,
                                             double tolerance = 0.10);

}  // namespace app
