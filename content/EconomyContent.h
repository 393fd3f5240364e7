#pragma once
// The economy's part of the scene: the tap area over the play area, the floating tap coins, the
// auto-click button, and the shop and upgrades screens with the bottom-bar buttons that open them.
#include <glm/glm.hpp>

#include "content/SceneParts.h"

namespace content {

// Builds it all and names its controls; needs the layers, the board and the registry.
void BuildEconomy(SceneParts& parts);

// Where the economy's controls sit, in reference units from the screen's centre.
struct EconomyLayout {
    static constexpr float kShopButtonX = -130.0f;
    static constexpr float kUpgradesButtonX = 130.0f;
    static constexpr float kAutoClickX = 380.0f;
    static constexpr glm::vec2 kBarButtonSize{230.0f, 140.0f};
    static constexpr glm::vec2 kAutoClickSize{190.0f, 150.0f};
};

}  // namespace content
