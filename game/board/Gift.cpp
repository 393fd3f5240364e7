/*
 * Opens a gift box: OnClick latches opening_, settles the payout through pay, then starts GiveGift
 * for the visible part. The coroutine waits for animEnd to set isAnimEnd, reveals the result
 * through show, waits a second and destroys the box. pay leaves its choice in amount_ or
 * pieceLevel_, which show reads, so pay has to run first.
 */
#include "game/board/Gift.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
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
    pay();
    StartCoroutine(GiveGift());
}

engine::Routine Gift::GiveGift() {
    // Held by the coroutine across its waits, since the box can be destroyed meanwhile; it is
    // tested after each wait before being used.
    engine::Ref<Gift> self = *this;
    if (auto* animator = anim.get()) animator->enabled(true);
    co_await engine::WaitUntil([self] { return !self || self->isAnimEnd; });
    if (!self) co_return;
    self->show();
    co_await engine::WaitForSeconds(1.0);
    if (!self) co_return;
    // The store has had the tile empty since the press; the board may use it from now on.
    if (self->giftType != GiftType::animals)
        if (TilePanel* tile = self->ParTile.get()) tile->tilesParent->releaseTile(tile->TileID);
    self->world().Destroy(self->gameObject());
}

std::int64_t Gift::CoinAmount(int highestLevel) {
    // The index is two below the highest level: 6 reads entry 4, while 1 and 2 both read entry 0.
    // A tenth of the price is paid, truncated, so a price of 255 gives 25.
    const auto price = Constants::ImageCoinPrice[std::max(highestLevel - 2, 0)];
    return static_cast<std::int64_t>(static_cast<float>(price) * 0.1f);
}

std::int64_t Gift::GemAmount(int highestLevel) {
    const auto price = Constants::ImageGemPrice[std::max(highestLevel - 2, 0)];
    return static_cast<std::int64_t>(static_cast<float>(price) * 0.1f);
}

void Gift::pay() {
    TilePanel* tile = ParTile.get();
    if (!tile) return;
    TilesParent& board = *tile->tilesParent;
    const int highest = GameManager::HighestImageLevel();
    // Lives until pay returns, by either path, so the payout and the tile's new state are saved
    // together.
    engine::PlayerPrefs::Transaction payout;
    if (giftType == GiftType::animals) {
        // The upper argument never drops below 2, so it stays above the lower one: highest levels
        // 1 and 2 pass 2, and 6 passes 5.
        pieceLevel_ = random().Range(1, std::max(highest - 1, 2));
        board.occupyTileByImage(tile->TileID, pieceLevel_);
        return;
    }
    const bool coins = giftType == GiftType::coins;
    amount_ = coins ? CoinAmount(highest) : GemAmount(highest);
    if (coins)
        GameManager::Coins(MoneyMath::Add(GameManager::Coins(), amount_));
    else
        GameManager::Gems(MoneyMath::Add(GameManager::Gems(), amount_));
    board.saveTileEmpty(tile->TileID);
    Ledger::Of(world()).Earned(Account::gifts, coins ? Currency::coin : Currency::gem, amount_);
}

void Gift::show() {
    if (giftType == GiftType::animals) {
        // The piece takes the box's place on the screen too.
        if (TilePanel* tile = ParTile.get()) tile->showPiece(pieceLevel_);
        return;
    }
    if (Alert* alert = Alert::Create(world())) alert->sendGiftAlert(giftType, amount_);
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
