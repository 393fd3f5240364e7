/*
 * Keeps each kind's owed steps as a range between two stored integers, so owing stretches its end
 * and settling advances its start. The popup loop reads the same range again after each showing,
 * and ends once the range is empty or the popup is gone.
 */
#include "game/progress/OwedRewards.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"

namespace game {
namespace {

using engine::PlayerPrefs;

std::string firstKey(std::string_view kind) {
    return "Owed" + std::string(kind);
}

std::string lastKey(std::string_view kind) {
    return firstKey(kind) + "Last";
}

}  // namespace

void OwedRewards::Owe(std::string_view kind, int step) {
    if (step < 1) return;
    // Groups the two writes: a new first step beside an old, smaller last one would read as
    // nothing owed.
    PlayerPrefs::Transaction both;
    if (!Any(kind)) {
        PlayerPrefs::SetInt(firstKey(kind), step);
        PlayerPrefs::SetInt(lastKey(kind), step);
        return;
    }
    // With 4 to 5 owed, adding 7 makes 4 to 7, so 6 is owed too; adding 3 changes nothing.
    PlayerPrefs::SetInt(lastKey(kind), std::max(step, PlayerPrefs::GetInt(lastKey(kind), 0)));
}

bool OwedRewards::Any(std::string_view kind) {
    const int first = PlayerPrefs::GetInt(firstKey(kind), 0);
    return first > 0 && first <= PlayerPrefs::GetInt(lastKey(kind), 0);
}

int OwedRewards::Next(std::string_view kind) {
    return Any(kind) ? PlayerPrefs::GetInt(firstKey(kind), 0) : 0;
}

void OwedRewards::Settle(std::string_view kind) {
    if (!Any(kind)) return;
    PlayerPrefs::SetInt(firstKey(kind), PlayerPrefs::GetInt(firstKey(kind), 0) + 1);
}

engine::Routine OwedRewards::ShowUntilSettled(engine::Ref<engine::GameObject> popup,
                                              std::string kind) {
    while (popup && Any(kind)) {
        // Another sequence may be showing it already: wait for that showing to end first.
        if (!popup->activeSelf()) popup->SetActive(true);
        co_await engine::WaitUntil([popup] { return !popup || !popup->activeInHierarchy(); });
        // One frame between showings, and none spent spinning on a popup whose parent is hidden.
        co_await engine::NextFrame();
    }
}

}  // namespace game
