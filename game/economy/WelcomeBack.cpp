/*
 * Shows the stored time away and the coins owed for it, and pays them out on request. The popup
 * keeps no copy of the amounts: OnEnable reads them for display and claim reads them again for
 * payment. Claiming clears both stored values before closing, while a plain close leaves them.
 */
#include "game/economy/WelcomeBack.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/economy/Ledger.h"
#include "game/economy/MoneyMath.h"
#include "game/economy/OfflineEarnings.h"
#include "game/progress/Constants.h"
#include "game/progress/GameManager.h"

namespace game {

// 93784 seconds are 1 day, 2 hours, 3 minutes and 4 seconds, shown as "1d 2h". The remainders keep
// each unit below the next larger one.
std::string WelcomeBack::FormatAway(std::int64_t seconds) {
    // A negative time counts as zero and prints "0m 00s".
    seconds = std::max<std::int64_t>(seconds, 0);
    const long long days = seconds / 86400, hours = seconds / 3600 % 24,
                    minutes = seconds / 60 % 60, secs = seconds % 60;
    char text[48];
    if (days > 0)
        std::snprintf(text, sizeof text, "%lldd %lldh", days, hours);
    else if (hours > 0)
        std::snprintf(text, sizeof text, "%lldh %02lldm", hours, minutes);
    else
        std::snprintf(text, sizeof text, "%lldm %02llds", minutes, secs);
    return text;
}

void WelcomeBack::OnEnable() {
    const int seconds = GameManager::OfflineEarningSeconds();
    if (engine::Text* text = timeText.get()) text->text = FormatAway(seconds);
    if (engine::Text* text = coinText.get())
        text->text = "+" + Constants::GetDenomination(GameManager::OfflineEarningCoins());
    // The note needs more than the cap: a time of exactly kCapSeconds leaves it hidden.
    if (engine::GameObject* note = capNote.get())
        note->SetActive(seconds > OfflineEarnings::kCapSeconds);
}

void WelcomeBack::claim() {
    {
        // What is owed is read from the store, so a second press finds nothing left to pay.
        engine::PlayerPrefs::Transaction together;
        const std::int64_t owed = GameManager::OfflineEarningCoins();
        if (owed > 0) {
            GameManager::Coins(MoneyMath::Add(GameManager::Coins(), owed));
            Ledger::Of(world()).Earned(Account::offline, Currency::coin, owed);
        }
        // Cleared even when nothing was owed, so no leftover time stays behind.
        GameManager::OfflineEarningCoins(0);
        GameManager::OfflineEarningSeconds(0);
    }
    // Runs once the transaction's scope has ended, and also when there was nothing to pay.
    close();
}

void WelcomeBack::close() {
    gameObject().SetActive(false);
}

const engine::Operations& WelcomeBack::operations() const {
    static const engine::Operations table = engine::Operations::of<WelcomeBack>(
        {{"claim", &WelcomeBack::claim}, {"close", &WelcomeBack::close}});
    return table;
}

}  // namespace game
