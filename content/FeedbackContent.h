#pragma once
// Feedback the player gets from the board and the play area: a locked tile takes a press
// anywhere on it and its price looks out of reach while it is, floating tap coins stay under the
// screens, and the pieces that would merge with the held one light up during a drag.
#include "content/SceneParts.h"

namespace content {

// Needs the board (BuildBoard), the tap area (BuildEconomy) and the layers.
void BuildFeedback(SceneParts& parts);

}  // namespace content
