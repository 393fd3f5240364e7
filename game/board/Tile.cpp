/*
 * Offers markAnimEnd as a named operation, which sets merged on the TilePanel that
 * GetComponentInChildren finds and does nothing when there is none.
 */
#include "game/board/Tile.h"

#include "engine/core/GameObject.h"
#include "game/board/TilePanel.h"

namespace game {

void Tile::markAnimEnd() {
    if (auto* panel = gameObject().GetComponentInChildren<TilePanel>(true)) panel->merged = true;
}

const engine::Operations& Tile::operations() const {
    static const engine::Operations table =
        engine::Operations::of<Tile>({{"markAnimEnd", &Tile::markAnimEnd}});
    return table;
}

}  // namespace game
