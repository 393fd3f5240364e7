/*
 * Shows one upgrade and buys its next level with gems. InitialSet copies level, value and price
 * from the store into the fields, and updateUI draws from those fields. A purchase trusts neither:
 * it reads the store again, saves level and gems together, then has every card redrawn through the
 * controller, since the gems spent may put other cards out of reach.
 */
#include "game/economy/UpgradeTile.h"
#include "game/economy/GameAudio.h"

#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/economy/Ledger.h"
#include "game/economy/UpgradeController.h"
#include "game/progress/Constants.h"
#include "game/progress/GameManager.h"

namespace game {

// Guards the per-type tables: an enum variable can hold a number outside its named values, which
// would index past their ends.
bool UpgradeTile::isKnown(UpgradeType type) {
    const int code = static_cast<int>(type);
    return code >= 0 && code < kUpgradeTypeCount;
}

int UpgradeTile::getCurrentUpgradeLevel(UpgradeType upgrade_Type) {
    return isKnown(upgrade_Type) ? GameManager::UpgradeLevel(upgrade_Type) : 0;
}

float UpgradeTile::getCurrentUpgradeValue(UpgradeType upgrade_Type) {
    if (!isKnown(upgrade_Type)) return 0.0f;
    return Constants::UpgradeValue(static_cast<int>(upgrade_Type),
                                   getCurrentUpgradeLevel(upgrade_Type));
}

// Seven digits hide single-precision noise: 5.1f is really 5.0999999 and still prints as 5.1. The
// general format drops trailing zeros, so 10 prints as 10.
std::string UpgradeTile::FormatValue(UpgradeType upgrade_Type, float value) {
    char digits[32];
    const auto end =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 7).ptr;
    const std::string number(digits, end);
    if (upgrade_Type == UpgradeType::Increase_Critical_Coin_Earning) return "x" + number;
    return number + "%";
}

// Level 1 costs GemsRequiredToUpgrade itself and each further level one gem more: if that constant
// were 10, level 3 would cost 12.
int UpgradeTile::GemsFor(int level) {
    return level + Constants::GemsRequiredToUpgrade - 1;
}

void UpgradeTile::Start() {
    upgradeController = gameObject().GetComponentInParent<UpgradeController>();
    InitialSet();
}

// The level is loaded before the price because GemsFor works from it, and updateUI comes last
// because it draws the loaded fields.
void UpgradeTile::InitialSet() {
    currentLevel = getCurrentUpgradeLevel(upgradeType);
    currentValue = getCurrentUpgradeValue(upgradeType);
    gemsRequired = GemsFor(currentLevel);
    updateUI();
}

void UpgradeTile::updateUI() {
    // An unknown type gets a top level of 0, which its level of 0 already meets, so the card
    // offers nothing to buy.
    const int maxLevel = isKnown(upgradeType)
                             ? Constants::UpgradeMaxLevel[static_cast<std::size_t>(upgradeType)]
                             : 0;
    const float increment =
        isKnown(upgradeType)
            ? Constants::UpgradeIncrementValue[static_cast<std::size_t>(upgradeType)]
            : 0.0f;
    write(currentLevelText, "Lv." + std::to_string(currentLevel));
    write(currentValueText, FormatValue(upgradeType, currentValue));
    write(targetValueText, FormatValue(upgradeType, currentValue + increment));
    write(gemsRequiredText1, std::to_string(gemsRequired));
    write(gemsRequiredText2, std::to_string(gemsRequired));
    // UpgradeButton and LockedButton are opposites. Too few gems and a reached top level both take
    // the offer away.
    const bool canUpgrade = currentLevel < maxLevel && GameManager::Gems() >= gemsRequired;
    show(UpgradeButton, canUpgrade);
    show(LockedButton, !canUpgrade);
    show(MaxButton, currentLevel >= maxLevel);
}

void UpgradeTile::upgrade() {
    // The button is shown only when the level can be bought, but the card may have been drawn
    // before gems were spent elsewhere: the price and the top level are checked against the store
    // again, so gems never go below zero.
    const int level = getCurrentUpgradeLevel(upgradeType);
    const int price = GemsFor(level);
    const bool affordable = GameManager::Gems() >= price;
    // isKnown is tested first, since the table lookup after it needs a valid index.
    if (!isKnown(upgradeType) ||
        level >= Constants::UpgradeMaxLevel[static_cast<std::size_t>(upgradeType)] || !affordable) {
        // A refused press means the card shows an old state, so it is redrawn.
        refreshAll();
        return;
    }
    {
        // Groups the new level with its payment, so neither is saved without the other.
        engine::PlayerPrefs::Transaction purchase;
        GameManager::UpgradeLevel(upgradeType, level + 1);
        GameManager::Gems(GameManager::Gems() - price);
    }
    Ledger::Of(world()).Spent(Account::upgrades, Currency::gem, price);
    GameAudio::Play(world(), GameSound::Purchase);
    refreshAll();
}

// Without a controller above it, the card can refresh only itself.
void UpgradeTile::refreshAll() {
    if (UpgradeController* controller = upgradeController.get())
        controller->InitialSet();
    else
        InitialSet();
}

void UpgradeTile::show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

void UpgradeTile::write(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.get()) t->text = value;
}

// Built on the first call and shared by all upgrade cards.
const engine::Operations& UpgradeTile::operations() const {
    static const engine::Operations table = engine::Operations::of<UpgradeTile>(
        {{"upgrade", &UpgradeTile::upgrade}, {"InitialSet", &UpgradeTile::InitialSet}});
    return table;
}

}  // namespace game
