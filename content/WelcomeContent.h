#pragma once
// What greets a returning player: the welcome-back popup with the offline earnings behind it.
#include "content/SceneParts.h"

namespace content {

// The welcome-back popup and the offline earnings that fill it; needs the board and the screens.
void BuildWelcomeBack(SceneParts& parts);

}  // namespace content
