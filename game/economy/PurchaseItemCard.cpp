/*
 * Sells one piece of a fixed level, for coins or for gems. The stored highest level drives the
 * card: Start and Update derive its locked state and currency from it and switch the two price
 * groups. Those groups are also the state a purchase reads: the visible one decides the currency,
 * and with neither visible nothing is sold. A purchase checks the balance, places the piece, pays
 * inside one transaction, then gives feedback and redraws the grown price.
 */
#include "game/economy/PurchaseItemCard.h"
#include "game/economy/GameAudio.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "engine/core/World.h"
#include "engine/haptics/Haptics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/TilesParent.h"
#include "game/economy/Alert.h"
#include "game/economy/Ledger.h"
#include "game/economy/MoneyMath.h"
#include "game/economy/PurchaseImageCardParent.h"
#include "game/progress/Constants.h"
#include "game/progress/GameManager.h"
#include "game/progress/MainCanvasController.h"
#include "game/progress/PrefabReference.h"

namespace game {

// With a highest level of 5, levels 1 to 4 are visible. Levels 1 and 2 are visible from the
// beginning.
bool PurchaseItemCard::IsVisible(int level, int highest) {
    return level <= 2 || level <= highest - 1;
}

// One level stricter than IsVisible: with a highest level of 5, levels 1 to 3 are unlocked and
// level 4 is seen but locked.
bool PurchaseItemCard::IsUnlocked(int level, int highest) {
    return level < highest - 1 || level == 1;
}

// Among unlocked cards this holds for level highest - 2 alone: with a highest level of 5, card 3
// asks for gems while cards 1 and 2 ask for coins. Level 1 never asks for gems.
bool PurchaseItemCard::IsGemCard(int level, int highest) {
    return level >= 2 && std::abs(highest - level) <= 2;
}

// The parent references come first because unlockCard needs the list to lift the lock overlay.
// Storing isUnlocked here leaves Update to react to later changes only.
void PurchaseItemCard::Start() {
    mainCanvasController = gameObject().GetComponentInParent<MainCanvasController>();
    purchaseImageCardParent = gameObject().GetComponentInParent<PurchaseImageCardParent>();
    if (MainCanvasController* canvas = mainCanvasController.get())
        tilesParent = canvas->tilesParent;
    isUnlocked = IsUnlocked(imgLvl, GameManager::HighestImageLevel());
    const PrefabReference* registry = PrefabReference::Instance();
    engine::Image* picture = animalImage.get();
    // A level without a sprite in the registry keeps the picture the card already has.
    if (picture && registry && imgLvl >= 1 &&
        imgLvl <= static_cast<int>(registry->HumanSprites.size()))
        picture->sprite = registry->HumanSprites[static_cast<std::size_t>(imgLvl - 1)];
    if (isUnlocked)
        unlockCard();
    else
        lockCard();
}

void PurchaseItemCard::Update() {
    const int highest = GameManager::HighestImageLevel();
    const bool unlocked = IsUnlocked(imgLvl, highest);
    if (unlocked != isUnlocked) {
        isUnlocked = unlocked;
        if (unlocked)
            unlockCard();
        else
            lockCard();
    }
    // An unlocked card can change currency without changing its lock state: when the highest level
    // goes from 5 to 6, card 3 moves from gems to coins.
    if (isUnlocked && IsGemCard(imgLvl, highest) != shown(unlockByGems)) UpdateUi();
}

// Hiding both price groups also stops sales, since buyAndSpawnImage reads them.
void PurchaseItemCard::lockCard() {
    if (engine::Image* picture = animalImage.get()) picture->gameObject().SetActive(false);
    if (engine::GameObject* coins = unlockByCoin.get()) coins->SetActive(false);
    if (engine::GameObject* gems = unlockByGems.get()) gems->SetActive(false);
}

void PurchaseItemCard::unlockCard() {
    if (PurchaseImageCardParent* list = purchaseImageCardParent.get())
        list->unlockPurchasecard(imgLvl);
    if (engine::Image* picture = animalImage.get()) picture->gameObject().SetActive(true);
    UpdateUi();
}

// Writes the price into the text of the chosen currency before switching the groups, so exactly
// one of the two is left active.
void PurchaseItemCard::UpdateUi() {
    const bool gem = IsGemCard(imgLvl, GameManager::HighestImageLevel());
    engine::Text* text = (gem ? gemText : coinText).get();
    if (text) text->text = Constants::GetDenomination(getValue(!gem));
    if (engine::GameObject* coins = unlockByCoin.get()) coins->SetActive(!gem);
    if (engine::GameObject* gems = unlockByGems.get()) gems->SetActive(gem);
}

// Growth is applied first and the discount is taken from the grown price. A base of 100 with a
// growth factor of 1.5 gives 150; a discount of 50 percent takes off 75 and leaves 75.
std::int64_t PurchaseItemCard::getValue(bool isCoin) const {
    // A level outside the price tables uses the nearest end of them.
    const auto index = static_cast<std::size_t>(std::clamp(imgLvl, 1, Constants::AnimalLevels) - 1);
    const std::int64_t base =
        isCoin ? Constants::ImageCoinPrice[index] : Constants::ImageGemPrice[index];
    const int n = isCoin ? GameManager::NumberOfPurchaseCoin(imgLvl)
                         : GameManager::NumberOfPurchaseGem(imgLvl);
    const float growth = Constants::PriceGrowth(n);
    const std::int64_t d = MoneyMath::Truncate(growth * static_cast<float>(base));
    // A price grown past the 64-bit range stays at the largest amount, discount or not.
    if (d == std::numeric_limits<std::int64_t>::max()) return d;
    const float percent = Constants::UpgradeValue(static_cast<int>(UpgradeType::Purchase_Discount),
                                                  GameManager::Purchase_Discount_CurrentLevel());
    const std::int64_t discount = MoneyMath::Truncate(percent * 0.01f * static_cast<float>(d));
    // However large the discount, the price stays at 1 or more.
    return MoneyMath::Truncate(std::max(static_cast<float>(d - discount), 1.0f));
}

// Asks for activity in the hierarchy, so a group below an inactive parent counts as hidden even if
// it is switched on itself.
bool PurchaseItemCard::shown(const engine::Ref<engine::GameObject>& group) const {
    const engine::GameObject* object = group.get();
    return object && object->activeInHierarchy();
}

void PurchaseItemCard::buyAndSpawnImage() {
    const bool coin = shown(unlockByCoin);
    const bool gem = shown(unlockByGems);
    // Without a price group shown the card sells nothing (a locked card).
    if (!coin && !gem) return;
    // The currency comes from the group on screen, so the player is charged in the one they saw.
    const std::int64_t price = getValue(coin);
    if ((coin && price > GameManager::Coins()) || (gem && price > GameManager::Gems())) {
        refuse(Refusal::NotEnough, coin);
        return;
    }
    TilesParent* board = tilesParent.get();
    {
        // The piece, the price and the count are one purchase: all saved or none.
        engine::PlayerPrefs::Transaction purchase;
        // The piece is placed before anything is paid, so a full or absent board costs nothing.
        if (!board || !board->spawnImage(imgLvl, -1)) {
            refuse(Refusal::NoTile, coin);
            return;
        }
        pay(coin, price);
    }
    playLightImpact();
    GameAudio::Play(world(), GameSound::Purchase);
    Ledger::Of(world()).Spent(Account::shop, coin ? Currency::coin : Currency::gem, price);
    // The purchase raised the count that getValue reads, so the price on the card is out of date.
    UpdateUi();
}

// Expects a caller that has checked the balance and holds the transaction open. The price is
// passed in because raising the count here changes what getValue returns.
void PurchaseItemCard::pay(bool coin, std::int64_t price) const {
    if (coin) {
        GameManager::Coins(GameManager::Coins() - price);
        GameManager::IncreasePurchasesCoin(imgLvl);
    } else {
        GameManager::Gems(GameManager::Gems() - price);
        GameManager::IncreasePurchasesGem(imgLvl);
    }
}

void PurchaseItemCard::refuse(Refusal why, bool coin) {
    if (why == Refusal::NotEnough) {
        Alert::TellNotEnough(world(), coin, alert);
        return;
    }
    // One alert per card at a time: presses while it is on screen are ignored.
    if (alert) return;
    playLightImpact();
    Alert* message = Alert::Create(world());
    if (!message) return;
    // Besides blocking repeats, this reference is how PurchaseImageCardParent finds the alert to
    // destroy when it is disabled.
    alert = message->gameObject();
    message->noTileEmpty();
}

void PurchaseItemCard::playLightImpact() const {
    if (!GameManager::isHapticEnabled()) return;
    if (const auto* service = engine::HapticsService::find(world()))
        service->haptics().play(engine::HapticPattern::LightImpact());
}

// The table is built on the first call and shared by all cards.
const engine::Operations& PurchaseItemCard::operations() const {
    static const engine::Operations table = engine::Operations::of<PurchaseItemCard>(
        {{"buyAndSpawnImage", &PurchaseItemCard::buyAndSpawnImage}});
    return table;
}

}  // namespace game
