// The economy's share of the state report: the auto-clicker, the shop and upgrade cards as they
// are drawn (or, before their screen first opens, as they will be drawn), the floating tap coins,
// the offline earnings owed and the hint showing, and whether the shop, upgrades and welcome-back
// screens are open.
#include "app/StateReport.h"
#include "engine/core/World.h"
#include "game/economy/AutoClicker.h"
#include "game/economy/Coin.h"
#include "game/economy/FirstHint.h"
#include "game/economy/PurchaseImageCardParent.h"
#include "game/economy/PurchaseItemCard.h"
#include "game/economy/UpgradeController.h"
#include "game/economy/UpgradeTile.h"
#include "game/economy/WelcomeBack.h"
#include "game/progress/Constants.h"
#include "game/progress/GameManager.h"

namespace app {
namespace {

bool shown(const engine::Ref<engine::GameObject>& object) {
    const engine::GameObject* o = object.get();
    return o && o->activeSelf();
}

Json AutoClickState(const game::AutoClicker* clicker) {
    Json autoclick = Json::object();
    autoclick.set("available", clicker && clicker->autoClickAvailable())
        .set("running", clicker && clicker->autoClicking())
        .set("timer", clicker ? clicker->timer() : 0.0f)
        .set("taps", clicker ? clicker->taps() : 0)
        .set("paused", clicker && clicker->paused);
    return autoclick;
}

Json TapCoinState(engine::World& world) {
    int normal = 0, critical = 0;
    for (const game::Coin* coin : world.FindObjectsOfType<game::Coin>())
        ++(coin->tapCoinType == game::TapCoinType::Critical ? critical : normal);
    Json coins = Json::object();
    coins.set("normal", normal).set("critical", critical);
    return coins;
}

// Cards are drawn when the shop first opens; until then they report what they will show.
Json ShopCard(const game::PurchaseItemCard& card, bool listDrawn) {
    using game::PurchaseItemCard;
    const int highest = game::GameManager::HighestImageLevel();
    const bool drawn = static_cast<bool>(card.purchaseImageCardParent);
    const bool unlocked =
        drawn ? card.isUnlocked : PurchaseItemCard::IsUnlocked(card.imgLvl, highest);
    bool gem = shown(card.unlockByGems), coin = shown(card.unlockByCoin);
    if (!drawn) {
        gem = unlocked && PurchaseItemCard::IsGemCard(card.imgLvl, highest);
        coin = unlocked && !gem;
    }
    const bool visible = listDrawn ? card.gameObject().activeSelf()
                                   : PurchaseItemCard::IsVisible(card.imgLvl, highest);
    Json json = Json::object();
    json.set("level", card.imgLvl)
        .set("visible", visible)
        .set("unlocked", unlocked)
        .set("currency", gem    ? "gem"
                         : coin ? "coin"
                                : "none")
        .set("price", card.getValue(!gem))
        .set("alert", static_cast<bool>(card.alert));
    return json;
}

const char* ButtonState(const game::UpgradeTile& tile) {
    if (shown(tile.MaxButton)) return "max";
    if (shown(tile.UpgradeButton)) return "upgrade";
    return shown(tile.LockedButton) ? "locked" : "none";
}

// A card is drawn when the upgrades screen first opens; until then it reports what it will show.
Json UpgradeCard(const game::UpgradeTile& tile) {
    using game::UpgradeTile;
    const int type = static_cast<int>(tile.upgradeType);
    const bool drawn = tile.currentLevel > 0;
    const int level =
        drawn ? tile.currentLevel : UpgradeTile::getCurrentUpgradeLevel(tile.upgradeType);
    const int price = drawn ? tile.gemsRequired : UpgradeTile::GemsFor(level);
    const char* button = ButtonState(tile);
    if (!drawn) {
        const int top = game::Constants::UpgradeMaxLevel[static_cast<std::size_t>(type)];
        button = level >= top ? "max" : game::GameManager::Gems() >= price ? "upgrade" : "locked";
    }
    Json card = Json::object();
    card.set("type", type).set("level", level).set("price", price).set("button", button);
    return card;
}

// Keyed by type code: the cards carry a "level" too, which would otherwise pick the element.
Json UpgradeCards(const game::UpgradeController* controller) {
    Json cards = Json::object();
    if (!controller) return cards;
    for (const auto& ref : controller->upgradeTiles)
        if (const game::UpgradeTile* tile = ref.get())
            cards.set(std::to_string(static_cast<int>(tile->upgradeType)), UpgradeCard(*tile));
    return cards;
}

}  // namespace

void AddEconomyState(Json& state, Json& popup, engine::World& world) {
    state.set("autoclick", AutoClickState(world.FindObjectOfType<game::AutoClicker>(true)));
    state.set("tapCoins", TapCoinState(world));
    const auto* shop = world.FindObjectOfType<game::PurchaseImageCardParent>(true);
    Json cards = Json::array();
    if (shop)
        for (const auto& card : shop->PurchaseImageCards)
            if (card) cards.push(ShopCard(*card, shop->heighestLevel > 0));
    state.set("shopCards", std::move(cards));
    const auto* upgrades = world.FindObjectOfType<game::UpgradeController>(true);
    state.set("upgradeCards", UpgradeCards(upgrades));
    popup.set("shop", shop && shop->gameObject().activeInHierarchy())
        .set("upgrades", upgrades && upgrades->gameObject().activeInHierarchy());
    const auto* welcome = world.FindObjectOfType<game::WelcomeBack>(true);
    popup.set("welcome", welcome && welcome->gameObject().activeInHierarchy());
    Json owed = Json::object();
    owed.set("seconds", game::GameManager::OfflineEarningSeconds())
        .set("coins", game::GameManager::OfflineEarningCoins());
    state.set("welcome", std::move(owed));
    const auto* hint = world.FindObjectOfType<game::FirstHint>(true);
    state.set("hint", hint ? hint->current() : "");
}

}  // namespace app
