#pragma once
// PurchaseItemCard: one card of the animal shop, selling a piece of one level onto the first empty
// tile. Whether it is unlocked and whether it asks for coins or gems follow from the highest level
// ever merged; its price grows by 1.1 with every earlier purchase in that currency and is lowered
// by the discount upgrade. Lacking money or a free tile shows one alert per card at a time.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class MainCanvasController;
class PurchaseImageCardParent;
class TilesParent;

class PurchaseItemCard : public engine::Behaviour {
public:
    int imgLvl = 1;
    engine::Ref<MainCanvasController> mainCanvasController;
    engine::Ref<PurchaseImageCardParent> purchaseImageCardParent;
    engine::Ref<TilesParent> tilesParent;
    engine::Ref<engine::GameObject> lockedObj;
    bool isUnlocked = false;
    engine::Ref<engine::GameObject> unlockByCoin;
    engine::Ref<engine::GameObject> unlockByGems;
    engine::Ref<engine::Text> coinText;
    engine::Ref<engine::Text> gemText;
    engine::Ref<engine::Image> animalImage;
    engine::Ref<engine::GameObject> alert;  // this card's alert while it is on screen

    // The rules by level L and highest level H, shared with the card list.
    static bool IsVisible(int level, int highest);
    static bool IsUnlocked(int level, int highest);
    static bool IsGemCard(int level, int highest);

    void Start() override;
    void Update() override;

    // Bound to the buy control inside the price groups.
    void buyAndSpawnImage();
    // The current price in coins (true) or gems (false).
    std::int64_t getValue(bool isCoin) const;
    void UpdateUi();
    void unlockCard();

    const engine::Operations& operations() const override;

private:
    void lockCard();
    bool shown(const engine::Ref<engine::GameObject>& group) const;
    void pay(bool coin, std::int64_t price) const;
    enum class Refusal { NotEnough, NoTile };
    void refuse(Refusal why, bool coin);
    void playLightImpact() const;
};

}  // namespace game
