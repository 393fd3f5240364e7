#include "game/economy/LevelUp.h"
#include "game/economy/GameAudio.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/board/TilesParent.h"
#include "game/economy/Ledger.h"
#include "game/economy/MoneyMath.h"
#include "game/progress/Constants.h"
#include "game/progress/GameManager.h"

namespace game {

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

void LevelUp::OnEnable() {
    claimed_ = false;
    GameAudio::Play(world(), GameSound::LevelUp);
    const int playerLevel = GameManager::PlayerLevel();
    if (engine::Text* text = Leveltext.get()) text->text = std::to_string(playerLevel);
    if (engine::Text* text = GemText.get())
        text->text = Constants::GetDenomination(GemReward(playerLevel));
    if (engine::GameObject* notice = tileUnlock.get()) notice->SetActive(UnlocksTile(playerLevel));
}

void LevelUp::claim() {
    // One showing pays once: a second press, or one that slips in before the popup hides, is
    // ignored.
    if (claimed_) return;
    claimed_ = true;
    const int playerLevel = GameManager::PlayerLevel();
    if (UnlocksTile(playerLevel))
        if (TilesParent* board = tilesParent.get()) board->UnlockAnyTile(-1);
    GameManager::Gems(MoneyMath::Add(GameManager::Gems(), GemReward(playerLevel)));
    Ledger::Of(world()).Earned(Account::rewards, Currency::gem, GemReward(playerLevel));
    close();
}

void LevelUp::close() {
    gameObject().SetActive(false);
}

const engine::Operations& LevelUp::operations() const {
    static const engine::Operations table =
        engine::Operations::of<LevelUp>({{"claim", &LevelUp::claim}, {"close", &LevelUp::close}});
    return table;
}

}  // namespace game
