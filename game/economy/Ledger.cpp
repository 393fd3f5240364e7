/*
 * Turns each report of income or spending into one signed LedgerEntry and hands it to the listener
 * within the reporter's own call.
 */
#include "game/economy/Ledger.h"

#include "engine/core/World.h"

namespace game {

Ledger& Ledger::Of(engine::World& world) {
    return world.Service<Ledger>();
}

const char* Ledger::ToString(Account account) {
    switch (account) {
        case Account::pieces:
            return "pieces";
        case Account::taps:
            return "taps";
        case Account::autoclick:
            return "autoclick";
        case Account::gifts:
            return "gifts";
        case Account::rewards:
            return "rewards";
        case Account::offline:
            return "offline";
        case Account::shop:
            return "shop";
        case Account::tiles:
            return "tiles";
        case Account::upgrades:
            return "upgrades";
    }
    // Reached only by a value outside the enum, since each named account returns above.
    return "";
}

void Ledger::Earned(Account source, Currency currency, std::int64_t amount) const {
    if (listener_) listener_({source, currency, amount});
}

void Ledger::Spent(Account sink, Currency currency, std::int64_t amount) const {
    // Callers give the amount spent as a positive number and the sign is turned here: 250 spent
    // reaches the listener as -250.
    if (listener_) listener_({sink, currency, -amount});
}

}  // namespace game
