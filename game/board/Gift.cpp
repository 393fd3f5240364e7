#include "game/board/Gift.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/board/TilePanel.h"
#include "game/board/TilesParent.h"
#include "game/economy/Alert.h"
#include "game/economy/GameAudio.h"
#include "game/economy/Ledger.h"
#include "game/economy/MoneyMath.h"
#include "game/progress/Constants.h"
#include "game/progress/GameManager.h"
#include "game/progress/PrefabReference.h"

namespace game {

void Gift::Start() {
    anim = gameObject().GetComponent<engine::Animator>();
}

void Gift::OnClick() {
    if (opening_) return;
    opening_ = true;
    GameAudio::Play(world(), GameSound::GiftOpen);
    if (auto* button = gameObject().GetComponentInChildren<engine::Button>())
        button->interactable = false;
    StartCoroutine(GiveGift());
}

engine::Routine Gift::GiveGift() {
    engine::Ref<Gift> self = *this;
    if (auto* animator = anim.get()) animator->enabled(true);
    co_await engine::WaitUntil([self] { return !self || self->isAnimEnd; });
    self->pay();
    co_await engine::WaitForSeconds(1.0);
    if (self->giftType != GiftType::animals)
        self->ParTile->tilesParent->freeTile(self->ParTile->TileID);
    self->world().Destroy(self->gameObject());
}

std::int64_t Gift::CoinAmount(int highestLevel) {
    const auto price = Constants::ImageCoinPrice[std::max(highestLevel - 2, 0)];
    return static_cast<std::int64_t>(static_cast<float>(price) * 0.1f);
}

std::int64_t Gift::GemAmount(int highestLevel) {
    const auto price = Constants::ImageGemPrice[std::max(highestLevel - 2, 0)];
    return static_cast<std::int64_t>(static_cast<float>(price) * 0.1f);
}

void Gift::pay() {
    const int highest = GameManager::HighestImageLevel();
    if (giftType == GiftType::animals) {
        const int level = random().Range(1, std::max(highest - 1, 2));
        ParTile->tilesParent->spawnImage(level, ParTile->TileID);
        return;
    }
    const bool coins = giftType == GiftType::coins;
    const std::int64_t amount = coins ? CoinAmount(highest) : GemAmount(highest);
    if (Alert* alert = Alert::Create(world())) alert->sendGiftAlert(giftType, amount);
    if (coins)
        GameManager::Coins(MoneyMath::Add(GameManager::Coins(), amount));
    else
        GameManager::Gems(MoneyMath::Add(GameManager::Gems(), amount));
    Ledger::Of(world()).Earned(Account::gifts, coins ? Currency::coin : Currency::gem, amount);
}

void Gift::animEnd() {
    isAnimEnd = true;
}

const engine::Operations& Gift::operations() const {
    static const engine::Operations table =
        engine::Operations::of<Gift>({{"OnClick", &Gift::OnClick}, {"animEnd", &Gift::animEnd}});
    return table;
}

}  // namespace game
