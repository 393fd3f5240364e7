#pragma once
// The interface's pictures, drawn from the procedural models once at start by the window's
// renderer (headless runs skip them): "animal.1" to "animal.13", "gift.0" to "gift.2",
// "icon.coin", "icon.gem", "icon.trash", "icon.lock", "autoclick.on" and "autoclick.off".
// Images name them through content::Look.
#include "content/SceneParts.h"

namespace content {

// A "Pictures" object with one SpriteSnapshot child per picture.
void BuildPictures(SceneParts& parts);

}  // namespace content
