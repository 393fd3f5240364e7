#pragma once
// The settings' part of the scene: the gear on the top bar and the settings popup it opens, with
// a switch each for vibration, sound effects and music.
#include "content/SceneParts.h"

namespace content {

// Builds both and names their controls ("settings.open", "settings.close", "settings.haptics",
// "settings.sound", "settings.music"); needs the top bar and the screens layer.
void BuildSettings(SceneParts& parts);

}  // namespace content
