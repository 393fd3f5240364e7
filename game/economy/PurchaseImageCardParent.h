#pragma once
// PurchaseImageCardParent: the shop's list of cards, one per animal level. It shows the cards the
// player has come far enough to see, and redraws that whenever the highest level changes. The
// cards' alerts belong to the shop: they go when it closes.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

class PurchaseItemCard;

class PurchaseImageCardParent : public engine::Behaviour {
public:
    std::vector<engine::Ref<PurchaseItemCard>> PurchaseImageCards;  // index = level - 1
    int heighestLevel = 0;

    void Start() override;
    void Update() override;
    void OnDisable() override;
    // Hides the lock overlay of the card of that level.
    void unlockPurchasecard(int imgLvl);

private:
    void showCards();
};

}  // namespace game
