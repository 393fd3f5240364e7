#pragma once
// The economy's part of the scene: the tap area over the play area, the floating tap coins, the
// auto-click button, and the shop and upgrades screens with the bottom-bar buttons that open them.
#include "content/SceneParts.h"

namespace content {

// Builds it all and names its controls; needs the layers, the board and the registry.
void BuildEconomy(SceneParts& parts);

}  // namespace content
