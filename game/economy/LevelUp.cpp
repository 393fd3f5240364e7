/*
 * Shows a level-up and pays for it in two passes over the same tables. OnEnable only displays,
 * with the level from shownLevel; claim asks OwedRewards for the level again and pays what
 * GemReward and UnlocksTile give for it.
 */
#include "game/economy/LevelUp.h"
#include "game/economy/GameAudio.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/board/TilesParent.h"
#include "game/economy/Ledger.h"
#include "game/economy/MoneyMath.h"
#include "game/progress/Constants.h"
#include "game/progress/GameManager.h"
#include "game/progress/OwedRewards.h"
#include "game/progress/Progress.h"

namespace game {

// The level is the table index itself, with no shift by one. A negative level reads entry 0, and a
// level at or past the table's size gives 0.
std::int64_t LevelUp::GemReward(int playerLevel) {
    const auto& table = Constants::Levelup;
    const auto index = static_cast<std::size_t>(std::max(playerLevel, 0));
    return index < table.size() ? table[index] : 0;
}

bool LevelUp::UnlocksTile(int playerLevel) {
    const auto& table = Constants::isTileUnlockOnLevelUp;
    return playerLevel >= 0 && static_cast<std::size_t>(playerLevel) < table.size() &&
           table[static_cast<std::size_t>(playerLevel)];
}

int LevelUp::shownLevel() const {
    const int owed = OwedRewards::Next(Progress::kLevelUp);
    return owed > 0 ? owed : GameManager::PlayerLevel();
}

void LevelUp::OnEnable() {
    GameAudio::Play(world(), GameSound::LevelUp);
    const int playerLevel = shownLevel();
    if (engine::Text* text = Leveltext.get()) text->text = std::to_string(playerLevel);
    if (engine::Text* text = GemText.get())
        text->text = Constants::GetDenomination(GemReward(playerLevel));
    if (engine::GameObject* notice = tileUnlock.get()) notice->SetActive(UnlocksTile(playerLevel));
}

void LevelUp::claim() {
    // shownLevel is not used here: its fallback to the player level would pay again when nothing
    // is owed.
    const int playerLevel = OwedRewards::Next(Progress::kLevelUp);
    if (playerLevel > 0) {
        // Gems saved without the settlement could be claimed twice, and a settlement saved without
        // the gems would lose them, so both are written under one transaction.
        engine::PlayerPrefs::Transaction pay;
        if (UnlocksTile(playerLevel))
            if (TilesParent* board = tilesParent.get()) board->UnlockAnyTile(-1);
        GameManager::Gems(MoneyMath::Add(GameManager::Gems(), GemReward(playerLevel)));
        OwedRewards::Settle(Progress::kLevelUp);
        Ledger::Of(world()).Earned(Account::rewards, Currency::gem, GemReward(playerLevel));
    }
    gameObject().SetActive(false);
}

void LevelUp::close() {
    OwedRewards::Settle(Progress::kLevelUp);
    gameObject().SetActive(false);
}

const engine::Operations& LevelUp::operations() const {
    // Built on the first call and shared by all instances.
    static const engine::Operations table =
        engine::Operations::of<LevelUp>({{"claim", &LevelUp::claim}, {"close", &LevelUp::close}});
    return table;
}

}  // namespace game
