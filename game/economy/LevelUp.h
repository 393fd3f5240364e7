#pragma once
// LevelUp: the level-up popup. Each time it is shown it tells the new level, its gem reward and
// whether a tile comes with it; its claim pays that once and closes the popup, its close control
// just closes it.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

class TilesParent;

class LevelUp : public engine::Behaviour {
public:
    engine::Ref<engine::Text> GemText;
    engine::Ref<engine::Text> Leveltext;
    engine::Ref<engine::GameObject> tileUnlock;
    engine::Ref<TilesParent> tilesParent;

    // The gems and the tile of reaching a player level; nothing past the ends of the tables.
    static std::int64_t GemReward(int playerLevel);
    static bool UnlocksTile(int playerLevel);

    void OnEnable() override;
    // Bound to the claim control.
    void claim();
    // Bound to the close control.
    void close();

    const engine::Operations& operations() const override;

private:
    bool claimed_ = false;
};

}  // namespace game
