#pragma once
// BotView: what a player sees of the game at one moment, as plain values: the board, the
// balances, the popups and screens, the auto-clicker, the shop and the upgrades. The bot decides
// on it; nothing in it refers to the world, so decisions can be tested on views made by hand.
#include <array>
#include <cstdint>
#include <vector>

#include "game/progress/GameTypes.h"

namespace app {

struct TileView {
    int id = 0;
    game::TileState state = game::TileState::Locked;
    int level = 0;         // of the piece on it, 0 for none
    bool gift = false;     // a box stands on it
    bool opening = false;  // its box is opening
};

struct ShopCardView {
    int level = 0;
    bool unlocked = false;
    bool gem = false;  // priced in gems, else in coins
    std::int64_t price = 0;
};

struct UpgradeView {
    game::UpgradeType type = game::UpgradeType::Increase_Coin_Earning;
    int level = 1;
    int price = 0;
    bool max = false;
    float value = 0.0f;      // now
    float increment = 0.0f;  // what one more level adds
};

// The claim controls of the popups a player answers, in the order they are answered.
enum class PopupKind { welcome, levelup, newanimal, gameend };
inline constexpr int kPopupKinds = 4;

struct BotView {
    double time = 0.0;
    std::int64_t coins = 0;
    std::int64_t gems = 0;
    int highest = 1;
    int playerLevel = 1;
    int sceneLevel = 1;
    std::vector<TileView> tiles;
    std::array<bool, kPopupKinds> popups{};
    bool reveal = false;           // the reveal box waits for a tap
    bool boardBusy = false;        // a drop or a merge sequence is being played out
    bool interfaceMoving = false;  // the interface animates away or back: taps earn nothing
    bool shopOpen = false;
    bool upgradesOpen = false;
    bool autoclickAvailable = false;
    bool autoclickRunning = false;
    std::vector<ShopCardView> shop;     // the unlocked cards
    std::vector<UpgradeView> upgrades;  // by type
    // The tap terms: a normal tap's share of the base in percent, one tap in how many is
    // critical, and a critical tap's multiple of the base.
    float tapPercent = 100.0f;
    int criticalEvery = 25;
    float criticalMultiplier = 2.0f;

    bool popupShown() const;
    int freeTiles() const;
    bool fullBoard() const { return freeTiles() == 0; }
};

}  // namespace app
