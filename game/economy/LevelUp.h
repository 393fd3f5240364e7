#pragma once
// LevelUp: the level-up popup. It shows the oldest level-up whose reward is still owed
// (OwedRewards, kind Progress::kLevelUp; the player level itself when none is): the level, its
// gem reward and whether a tile comes with it. Its claim pays that and settles it in one
// transaction, then closes the popup; its close control waives it and closes the popup. Either
// way the reward is settled once: a second press, or a showing with nothing owed, pays nothing.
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
    int shownLevel() const;
};

}  // namespace game
