#pragma once
// The first hints: a hand that drags a piece onto its twin on a fresh board, and the bubbles over
// the first gift box and over the shop's button.
#include "content/SceneParts.h"

namespace content {

// Needs the board, the bars, the screens and the shop (BuildEconomy).
void BuildHints(SceneParts& parts);

}  // namespace content
