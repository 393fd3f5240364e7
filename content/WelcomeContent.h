#pragma once
// What greets a returning player and helps a new one: the welcome-back popup with the offline
// earnings behind it, the first hints, and the back action that closes whatever is on top.
#include "content/SceneParts.h"

namespace content {

// The welcome-back popup and the offline earnings that fill it; needs the board and the screens.
void BuildWelcomeBack(SceneParts& parts);
// Binds the back action to the screens and popups built so far; call once everything is built.
void BuildBackAction(SceneParts& parts);

}  // namespace content
