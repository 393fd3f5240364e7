/*
 * Passes InitialSet on to each listed card that is present, so one call, direct or through the
 * operations table, reloads them all.
 */
#include "game/economy/UpgradeController.h"

#include "game/economy/UpgradeTile.h"

namespace game {

void UpgradeController::InitialSet() {
    for (const auto& tile : upgradeTiles)
        if (UpgradeTile* card = tile.get()) card->InitialSet();
}

const engine::Operations& UpgradeController::operations() const {
    static const engine::Operations table =
        engine::Operations::of<UpgradeController>({{"InitialSet", &UpgradeController::InitialSet}});
    return table;
}

}  // namespace game
