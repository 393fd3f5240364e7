/*
 * Fills the popup from tables looked up by animal level, and pays the coins and gems of an owed
 * level from the same tables. OnEnable displays and leaves the balances alone; Claim reads the
 * owed level afresh, pays it and settles it. CoinReward and GemReward serve both, so the amounts
 * shown and paid agree for the same level.
 */
#include "game/economy/NewAnimalUnlock.h"
#include "game/economy/GameAudio.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/Ledger.h"
#include "game/economy/MoneyMath.h"
#include "game/progress/Constants.h"
#include "game/progress/GameManager.h"
#include "game/progress/OwedRewards.h"
#include "game/progress/PrefabReference.h"
#include "game/progress/Progress.h"

namespace game {
namespace {

// Levels count from 1 and table entries from 0, so level 1 reads table[0], and in a table of 30
// entries level 30 reads table[29]. Level 0, a negative level or level 31 gives a
// value-initialised entry instead, which is 0 in a table of numbers.
template <class Table>
auto entryAt(const Table& table, int level) -> typename Table::value_type {
    const int index = level - 1;
    return index >= 0 && index < static_cast<int>(table.size()) ? table[index]
                                                                : typename Table::value_type{};
}

}  // namespace

std::int64_t NewAnimalUnlock::CoinReward(int level) {
    return entryAt(Constants::NewAnimalCoins, level);
}

std::int64_t NewAnimalUnlock::GemReward(int level) {
    return entryAt(Constants::NewAnimalGems, level);
}

int NewAnimalUnlock::shownLevel() {
    const int owed = OwedRewards::Next(Progress::kNewAnimal);
    return owed > 0 ? owed : GameManager::HighestImageLevel();
}

void NewAnimalUnlock::OnEnable() {
    GameAudio::Play(world(), GameSound::NewAnimal);
    // Taken once, so that the name, rewards, stage and picture all belong to the same animal.
    const int highest = shownLevel();
    if (engine::Text* text = AnimalNameText.get())
        text->text = entryAt(Constants::EvolutionNames, highest);
    if (engine::Text* text = coinText.get())
        text->text = Constants::GetDenomination(CoinReward(highest));
    if (engine::Text* text = gemText.get())
        text->text = Constants::GetDenomination(GemReward(highest));
    if (engine::Text* text = stageText.get())
        text->text = "Reached stage " + std::to_string(highest);
    const PrefabReference* registry = PrefabReference::Instance();
    // Without a registry the picture keeps the sprite it had, while the texts above are still
    // filled.
    if (engine::Image* picture = image.get(); picture && registry)
        picture->sprite = entryAt(registry->HumanSprites, highest);
}

void NewAnimalUnlock::Claim() {
    // Asks for the owed level directly, because shownLevel falls back to the highest level and
    // would pay for it with nothing owed.
    const int level = OwedRewards::Next(Progress::kNewAnimal);
    if (level > 0) {
        // Both balances and the settlement change under this one transaction, so a stop between
        // them cannot leave a paid reward still owed.
        engine::PlayerPrefs::Transaction pay;
        GameManager::Coins(MoneyMath::Add(GameManager::Coins(), CoinReward(level)));
        GameManager::Gems(MoneyMath::Add(GameManager::Gems(), GemReward(level)));
        OwedRewards::Settle(Progress::kNewAnimal);
        Ledger::Of(world()).Earned(Account::rewards, Currency::coin, CoinReward(level));
        Ledger::Of(world()).Earned(Account::rewards, Currency::gem, GemReward(level));
    }
    gameObject().SetActive(false);
}

void NewAnimalUnlock::close() {
    OwedRewards::Settle(Progress::kNewAnimal);
    gameObject().SetActive(false);
}

const engine::Operations& NewAnimalUnlock::operations() const {
    static const engine::Operations table = engine::Operations::of<NewAnimalUnlock>(
        {{"Claim", &NewAnimalUnlock::Claim}, {"close", &NewAnimalUnlock::close}});
    return table;
}

}  // namespace game
