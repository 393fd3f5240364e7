#pragma once
// Planner: what a persona does next, given what it sees. It lists the actions it would take now,
// the most pressing first; the bot carries out the first one the game lets it. Pure: it reads a
// BotView and recent income rates, never the world.
#include <cstdint>
#include <vector>

#include "app/bot/BotView.h"
#include "app/bot/Persona.h"

namespace app {

enum class ActionKind {
    claim,       // a: the PopupKind
    reveal,      // tap the reveal's box
    autoclick,   // start the auto-clicker
    merge,       // a onto b: tile IDs
    gift,        // a: the tile of the box
    unlockTile,  // a: tile ID
    buy,         // a: the card's level
    upgrade,     // a: the UpgradeType code
    trash,       // a: the tile of the piece to throw away
    tap,         // the play area
};
inline constexpr int kActionKinds = 10;

struct Action {
    ActionKind kind = ActionKind::tap;
    int a = 0;
    int b = 0;
    bool operator==(const Action&) const = default;
};

const char* ToString(ActionKind kind);

// Coins a second that recent play brought, by source, and spent in the shop.
struct IncomeRates {
    double pieces = 0;
    double taps = 0;  // manual and auto taps together
    double offline = 0;
    double shopSpending = 0;
};

class Planner {
public:
    explicit Planner(const Persona& persona) : persona_(persona) {}

    // The actions worth taking now, the most pressing first; empty when there is nothing to do,
    // not even a tap.
    std::vector<Action> Decide(const BotView& view, const IncomeRates& rates) const;

    // The tiles of the pair to merge (the highest level that has a pair, never the last level),
    // or false.
    static bool PairToMerge(const BotView& view, int& from, int& to);
    // The card to buy by the rule, among those the balances pay for; 0 for none.
    static int CardToBuy(const BotView& view, PurchaseRule rule, bool gems);
    // The upgrade that adds the most coins a second per gem, among those the gems pay for; -1 for
    // none.
    static int BestUpgrade(const BotView& view, const IncomeRates& rates);
    // What one more level of the upgrade adds, in coins a second.
    static double UpgradeGain(const BotView& view, const UpgradeView& upgrade,
                              const IncomeRates& rates);

private:
    void boardActions(const BotView& view, std::vector<Action>& out) const;
    void spendingActions(const BotView& view, const IncomeRates& rates,
                         std::vector<Action>& out) const;
    static bool stuck(const BotView& view, int& tile);

    Persona persona_;
};

}  // namespace app
