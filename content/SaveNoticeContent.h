#pragma once
// The notice that progress can't be saved: a red strip over the world above the board, drawn over
// everything, that takes no pointer hits, so the game stays playable beneath it.
#include "content/SceneParts.h"

namespace content {

// Needs the top-most interface layer (BuildOverlays).
void BuildSaveNotice(SceneParts& parts);

}  // namespace content
