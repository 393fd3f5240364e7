#pragma once
// UpgradeTile: one card of the upgrades screen. It shows the upgrade's level, its value now and
// after the next level, the gem price and one of three button states (upgrade, locked, max).
// Its static lookups are the one definition of an upgrade's level and value for the whole game.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/progress/GameTypes.h"

namespace engine {
class Text;
}

namespace game {

class UpgradeController;

class UpgradeTile : public engine::Behaviour {
public:
    UpgradeType upgradeType = UpgradeType::Increase_Coin_Earning;
    int currentLevel = 0;
    float currentValue = 0.0f;
    int gemsRequired = 0;
    engine::Ref<engine::Text> currentLevelText;
    engine::Ref<engine::Text> currentValueText;
    engine::Ref<engine::Text> targetValueText;
    engine::Ref<engine::Text> gemsRequiredText1;
    engine::Ref<engine::Text> gemsRequiredText2;
    engine::Ref<engine::GameObject> UpgradeButton;
    engine::Ref<engine::GameObject> LockedButton;
    engine::Ref<engine::GameObject> MaxButton;
    engine::Ref<UpgradeController> upgradeController;

    // The stored level of an upgrade; 0 for a type outside the enumeration.
    static int getCurrentUpgradeLevel(UpgradeType upgrade_Type);
    // start + increment * (level - 1) in single precision; 0 outside the enumeration.
    static float getCurrentUpgradeValue(UpgradeType upgrade_Type);
    // "x2.02" for the critical multiplier, "5.1%" for the others: at most 7 significant digits.
    static std::string FormatValue(UpgradeType upgrade_Type, float value);
    // Gems the next level of an upgrade at this level costs.
    static int GemsFor(int level);

    void Start() override;
    // Reloads the card from the store and redraws it.
    void InitialSet();
    void updateUI();
    // Bound to UpgradeButton: buys the next level.
    void upgrade();

    const engine::Operations& operations() const override;

private:
    static bool isKnown(UpgradeType type);
    static void show(const engine::Ref<engine::GameObject>& object, bool shown);
    static void write(const engine::Ref<engine::Text>& text, const std::string& value);
    void refreshAll();
};

}  // namespace game
