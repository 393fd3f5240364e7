#pragma once
// UpgradeController: holds the upgrade cards and redraws them all, after every purchase (each
// card's button state depends on the gems left) and when the upgrades screen opens.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

class UpgradeTile;

class UpgradeController : public engine::Behaviour {
public:
    std::vector<engine::Ref<UpgradeTile>> upgradeTiles;

    // InitialSet on every card, in list order.
    void InitialSet();

    const engine::Operations& operations() const override;
};

}  // namespace game
