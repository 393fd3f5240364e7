#pragma once
// The back action (Escape, a phone's back key): it closes whatever screen or popup is on top.
#include "content/SceneParts.h"

namespace content {

// Binds the back action to the screens and popups built so far; call once everything is built.
void BuildBackAction(SceneParts& parts);

}  // namespace content
