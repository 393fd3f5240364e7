#pragma once
// The player's progress on screen: the player-level bar with its level text (where a merge's
// spark flies to) and the scene bar under the top bar; the level-up and new-animal popups; the
// collection of the thirteen animals in a carousel, with its open button in the bottom bar and
// the overlay that brings the player back from viewing an animal; and the spark's templates.
#include "content/SceneParts.h"

namespace content {

// Needs the board, the screens and bars, and the 3D world (BuildWorld) for the viewing overlay.
void BuildProgress(SceneParts& parts);
// Fills the registry with the spark trail and burst templates.
void AddSparkTemplates(SceneParts& parts);

}  // namespace content
