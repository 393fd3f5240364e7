/*
 * Keeps the card list in step with player progress. The highest level drawn last is cached, and a
 * frame that finds the stored one different runs each card through PurchaseItemCard::IsVisible
 * again. Cards call back into unlockPurchasecard when they unlock, and disabling the list destroys
 * the alerts they still hold.
 */
#include "game/economy/PurchaseImageCardParent.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/economy/PurchaseItemCard.h"
#include "game/progress/GameManager.h"

namespace game {

void PurchaseImageCardParent::Start() {
    showCards();
}

void PurchaseImageCardParent::Update() {
    if (GameManager::HighestImageLevel() != heighestLevel) showCards();
}

void PurchaseImageCardParent::OnDisable() {
    for (const auto& ref : PurchaseImageCards)
        if (PurchaseItemCard* card = ref.get())
            if (engine::GameObject* alert = card->alert.get()) {
                world().Destroy(*alert);
                // A card refuses to raise a second alert while this reference is set.
                card->alert = nullptr;
            }
}

void PurchaseImageCardParent::showCards() {
    heighestLevel = GameManager::HighestImageLevel();
    for (std::size_t i = 0; i < PurchaseImageCards.size(); ++i)
        if (PurchaseItemCard* card = PurchaseImageCards[i].get())
            card->gameObject().SetActive(
                PurchaseItemCard::IsVisible(static_cast<int>(i) + 1, heighestLevel));
}

void PurchaseImageCardParent::unlockPurchasecard(int imgLvl) {
    // Levels start at 1: level 0 would wrap to a huge index in the cast below.
    if (imgLvl < 1 || imgLvl > static_cast<int>(PurchaseImageCards.size())) return;
    PurchaseItemCard* card = PurchaseImageCards[static_cast<std::size_t>(imgLvl - 1)].get();
    if (engine::GameObject* overlay = card ? card->lockedObj.get() : nullptr)
        overlay->SetActive(false);
}

}  // namespace game
