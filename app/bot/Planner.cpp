#include "app/bot/Planner.h"

#include <algorithm>
#include <cmath>

#include "game/progress/Constants.h"

namespace app {
namespace {

constexpr int kLastLevel = 13;
// A stuck board (full, no pair, no tile to buy) gives up its smallest piece only once the coins
// would buy this many of the cheapest piece: a player first waits for a tile it can unlock.
constexpr double kRichEnoughToTrash = 4.0;

bool occupiedBy(const TileView& t) {
    return t.state == game::TileState::Occupied && t.level > 0;
}

}  // namespace

const char* ToString(ActionKind kind) {
    switch (kind) {
        case ActionKind::claim:
            return "claims";
        case ActionKind::reveal:
            return "reveals";
        case ActionKind::autoclick:
            return "autoclicks";
        case ActionKind::merge:
            return "merges";
        case ActionKind::gift:
            return "gifts";
        case ActionKind::unlockTile:
            return "tiles";
        case ActionKind::buy:
            return "purchases";
        case ActionKind::upgrade:
            return "upgrades";
        case ActionKind::trash:
            return "trashed";
        case ActionKind::tap:
            return "taps";
    }
    return "";
}

std::vector<Action> Planner::Decide(const BotView& view, const IncomeRates& rates) const {
    std::vector<Action> out;
    for (int k = 0; k < kPopupKinds; ++k)
        if (view.popups[static_cast<std::size_t>(k)]) out.push_back({ActionKind::claim, k});
    if (view.reveal) out.push_back({ActionKind::reveal});
    if (persona_.autoClicker && view.autoclickAvailable && !view.autoclickRunning &&
        !view.interfaceMoving)
        out.push_back({ActionKind::autoclick});
    // While a popup waits or the interface is away, nothing else can be reached.
    if (view.popupShown() || view.reveal || view.interfaceMoving) return out;
    if (!view.boardBusy) boardActions(view, out);
    spendingActions(view, rates, out);
    if (persona_.tapRate > 0) out.push_back({ActionKind::tap});
    return out;
}

void Planner::boardActions(const BotView& view, std::vector<Action>& out) const {
    int from = 0, to = 0;
    if (PairToMerge(view, from, to)) out.push_back({ActionKind::merge, from, to});
    if (persona_.gifts)
        for (const TileView& t : view.tiles)
            if (t.gift && !t.opening) out.push_back({ActionKind::gift, t.id});
    int tile = 0;
    if (stuck(view, tile)) {
        const int cheapest = CardToBuy(view, PurchaseRule::cheapest, false);
        for (const ShopCardView& card : view.shop)
            if (card.level == cheapest &&
                static_cast<double>(view.coins) >= kRichEnoughToTrash * card.price)
                out.push_back({ActionKind::trash, tile});
    }
}

void Planner::spendingActions(const BotView& view, const IncomeRates& rates,
                              std::vector<Action>& out) const {
    if (persona_.unlockTiles) {
        for (const TileView& t : view.tiles) {
            if (t.state != game::TileState::Locked) continue;
            const auto price = game::Constants::TilePrice[static_cast<std::size_t>(t.id)];
            if (price <= view.coins) out.push_back({ActionKind::unlockTile, t.id});
            break;  // the cheapest locked tile is the first
        }
    }
    // Gems buy upgrades before pieces: an upgrade pays for the rest of the game.
    if (persona_.upgrades == UpgradeRule::bestReturn)
        if (const int type = BestUpgrade(view, rates); type >= 0)
            out.push_back({ActionKind::upgrade, type});
    const bool freeTile = view.freeTiles() > 0;
    if (freeTile && persona_.purchase != PurchaseRule::none)
        if (const int level = CardToBuy(view, persona_.purchase, false))
            out.push_back({ActionKind::buy, level});
    if (freeTile && persona_.purchase != PurchaseRule::none)
        if (const int level = CardToBuy(view, persona_.purchase, true))
            out.push_back({ActionKind::buy, level});
}

bool Planner::PairToMerge(const BotView& view, int& from, int& to) {
    for (int level = kLastLevel - 1; level >= 1; --level) {
        int first = 0;
        for (const TileView& t : view.tiles) {
            if (!occupiedBy(t) || t.level != level) continue;
            if (!first) {
                first = t.id;
                continue;
            }
            // The later piece goes onto the earlier tile, so the board fills from its start.
            from = t.id;
            to = first;
            return true;
        }
    }
    return false;
}

// A full board with no pair and no box to open, and no locked tile the coins pay for: the
// smallest piece is in the way.
bool Planner::stuck(const BotView& view, int& tile) {
    int from = 0, to = 0;
    if (!view.fullBoard() || PairToMerge(view, from, to)) return false;
    int smallest = kLastLevel + 1, largest = 0;
    for (const TileView& t : view.tiles) {
        if (t.gift) return false;
        if (t.state == game::TileState::Locked &&
            game::Constants::TilePrice[static_cast<std::size_t>(t.id)] <= view.coins)
            return false;
        if (!occupiedBy(t)) continue;
        largest = std::max(largest, t.level);
        if (t.level < smallest) {
            smallest = t.level;
            tile = t.id;
        }
    }
    return largest > smallest;
}

int Planner::CardToBuy(const BotView& view, PurchaseRule rule, bool gems) {
    int best = 0;
    double bestCost = 0;
    for (const ShopCardView& card : view.shop) {
        if (!card.unlocked || card.gem != gems) continue;
        if (card.price > (gems ? view.gems : view.coins)) continue;
        // Two pieces of a level make one of the next: a piece is worth 2^(level - 1) of the first.
        const double worth = rule == PurchaseRule::bestValue ? std::ldexp(1.0, card.level - 1) : 1;
        const double cost = static_cast<double>(card.price) / worth;
        if (!best || cost < bestCost) {
            best = card.level;
            bestCost = cost;
        }
    }
    return best;
}

int Planner::BestUpgrade(const BotView& view, const IncomeRates& rates) {
    int best = -1;
    double bestReturn = 0;
    for (const UpgradeView& u : view.upgrades) {
        if (u.max || u.price > view.gems || u.price <= 0) continue;
        const double perGem = UpgradeGain(view, u, rates) / u.price;
        if (perGem > bestReturn) {
            best = static_cast<int>(u.type);
            bestReturn = perGem;
        }
    }
    return best;
}

double Planner::UpgradeGain(const BotView& view, const UpgradeView& u, const IncomeRates& rates) {
    using game::UpgradeType;
    // A tap's income splits into normal and critical taps by the tap terms.
    const double every = std::max(view.criticalEvery, 1);
    const double normal = view.tapPercent * 0.01 * (1.0 - 1.0 / every);
    const double critical = view.criticalMultiplier / every;
    const double criticalShare = normal + critical > 0 ? critical / (normal + critical) : 0;
    const double value = u.value;
    switch (u.type) {
        case UpgradeType::Increase_Coin_Earning:
            return value > 0 ? rates.pieces * u.increment / value : 0;
        case UpgradeType::Purchase_Discount:
            return value < 100 ? rates.shopSpending * u.increment / (100 - value) : 0;
        case UpgradeType::Offline_Earning:
            return value > 0 ? rates.offline * u.increment / value : 0;
        case UpgradeType::Increase_Tap_Coins:
            return value > 0 ? rates.taps * (1 - criticalShare) * u.increment / value : 0;
        case UpgradeType::Increase_Critical_Coin_Earning:
            return value > 0 ? rates.taps * criticalShare * u.increment / value : 0;
        case UpgradeType::Increase_Critical_Chance: {
            // The critical cycle shortens as the chance grows: one level more makes it shorter by
            // the chance's share.
            if (value <= 0 || normal + critical <= 0) return 0;
            const double shorter = every * value / (value + u.increment);
            const double more = 1.0 / std::max(shorter, 1.0) - 1.0 / every;
            const double multiple = view.criticalMultiplier - view.tapPercent * 0.01;
            return std::max(0.0, rates.taps * multiple * more / (normal + critical));
        }
    }
    return 0;
}

}  // namespace app
