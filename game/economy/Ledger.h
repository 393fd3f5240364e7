#pragma once
// Ledger: where the player's coins and gems come from and where they go. Every part that pays or
// charges the player tells the world's ledger, beside its write to the store; the ledger keeps
// nothing and passes each entry to its listener, if one is set (the pacing report of a bot run).
//
// Lifetime: one per world, made on first use by Of(world). Entries are transient; a listener must
// not change the balances from inside its call.
#include <cstdint>
#include <functional>

#include "game/economy/CoinController.h"

namespace engine {
class World;
}

namespace game {

// Sources of income, then sinks of spending.
enum class Account { pieces, taps, autoclick, gifts, rewards, offline, shop, tiles, upgrades };
inline constexpr int kAccountCount = 9;

struct LedgerEntry {
    Account account;
    Currency currency;
    std::int64_t amount;  // > 0 earned, < 0 spent
};

class Ledger {
public:
    explicit Ledger(engine::World&) {}

    static Ledger& Of(engine::World& world);
    static const char* ToString(Account account);

    void Earned(Account source, Currency currency, std::int64_t amount) const;
    void Spent(Account sink, Currency currency, std::int64_t amount) const;

    void Listen(std::function<void(const LedgerEntry&)> listener) {
        listener_ = std::move(listener);
    }

private:
    std::function<void(const LedgerEntry&)> listener_;
};

}  // namespace game
