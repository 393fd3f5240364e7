/*
 * Turns the time since the app was last seen into coins owed. collect takes the last moment from
 * LastSeen, prices the gap with CoinsFor and IncomePerSecond, adds the result to the debt and
 * moves the counted moment to now. Start and a return from pause run it, while Update only moves
 * the counted moment on. LastSeen has to be read before countUntil writes, or the gap would shrink
 * to nothing.
 */
#include "game/economy/OfflineEarnings.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/board/DraggableImage.h"
#include "game/board/TilesParent.h"
#include "game/economy/UpgradeTile.h"
#include "game/progress/Constants.h"
#include "game/progress/GameManager.h"

namespace game {

// Four hours at 2.5 coins a second and 100 percent give 14400 * 2.5 = 36000 coins. Nine hours are
// cut to eight and give 28800 * 2.5 = 72000. A fraction of a coin is dropped by the final cast.
std::int64_t OfflineEarnings::CoinsFor(std::int64_t secondsAway, double incomePerSecond,
                                       float percent) {
    if (secondsAway < kMinimumSeconds || incomePerSecond <= 0.0 || percent <= 0.0f) return 0;
    const double seconds = static_cast<double>(std::min(secondsAway, kCapSeconds));
    const double coins = seconds * incomePerSecond * static_cast<double>(percent) / 100.0;
    // Far beyond any board's income, but a damaged store must not overflow the balance.
    constexpr double kMost = 9.0e18;
    return static_cast<std::int64_t>(std::min(coins, kMost));
}

int OfflineEarnings::tileCount() const {
    if (const TilesParent* board = tilesParent.get()) return board->tileCount();
    // Tile ids start at 1, so without a board the count is the table's size less one.
    return static_cast<int>(Constants::TilePrice.size()) - 1;
}

// Reads the saved tiles through GameManager, not live pieces, so it needs no piece to exist in the
// scene yet. Locked tiles, tiles holding something else and levels outside the income table add
// nothing. Two pieces paying 10 and 20 each cycle of 3 seconds earn 30 / 3 = 10 a second.
double OfflineEarnings::IncomePerSecond() const {
    const int levels = static_cast<int>(Constants::IdleIncome.size());
    double perCycle = 0.0;
    for (int id = 1; id <= tileCount(); ++id) {
        if (!GameManager::isTileUnlocked(id) ||
            GameManager::checkTileObject(id) != TileObjects::DraggableImage)
            continue;
        const int level = GameManager::getTileImageLevel(id);
        if (level >= 1 && level <= levels)
            perCycle += static_cast<double>(DraggableImage::IncomeOf(level));
    }
    return incomeSeconds > 0.0f ? perCycle / static_cast<double>(incomeSeconds) : 0.0;
}

namespace {

// Only ever moves `latest` forward, so the order in which stamps are read does not matter.
// Unreadable text leaves it as it was, and another stamp can still count.
void readLater(const std::string& text, const char* what, std::optional<std::time_t>& latest) {
    const auto parsed = engine::WallClock::Parse(text, OfflineEarnings::kStampPattern);
    if (!parsed) {
        engine::Log::warning(std::string("the ") + what + " \"" + text +
                             "\" is not a date and time: it is not counted as time away");
        return;
    }
    if (!latest || *parsed > *latest) latest = parsed;
}

std::int64_t saturatingSum(std::int64_t owed, std::int64_t earned) {
    constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
    // Compares with the room left before adding, because the sum itself could overflow. This
    // relies on `owed` being 0 or more, as kMost - owed would overflow for a negative debt.
    return earned > kMost - owed ? kMost : owed + earned;
}

}  // namespace

bool OfflineEarnings::LastSeen(std::time_t& when) {
    std::optional<std::time_t> latest;
    // The game always writes both stamps; a date alone says nothing of the time of day.
    if (engine::PlayerPrefs::HasKey("LastOnlineDate") &&
        engine::PlayerPrefs::HasKey("LastOnlineTime"))
        readLater(GameManager::LastOnlineDate() + " " + GameManager::LastOnlineTime(),
                  "last-online stamp", latest);
    if (engine::PlayerPrefs::HasKey("OfflineCountedUntil"))
        readLater(GameManager::OfflineCountedUntil(), "counted time", latest);
    // `when` is left untouched on this path, so callers must check the result before using it.
    if (!latest) return false;
    when = *latest;
    return true;
}

// Time before `now` is not paid for after this, so earnings up to that moment must be stored in
// the same transaction, as collect does. Clearing the counter starts a fresh ten seconds for
// Update.
void OfflineEarnings::countUntil(std::time_t now) {
    GameManager::OfflineCountedUntil(engine::WallClock::Format(now, kStampPattern));
    sinceCounted_ = 0.0;
}

void OfflineEarnings::Start() {
    collect(true);
}

void OfflineEarnings::Update() {
    sinceCounted_ += time().deltaTime;
    if (sinceCounted_ >= kCountSeconds) countUntil(engine::WallClock::Now(world()));
}

void OfflineEarnings::OnApplicationPause(bool pauseStatus) {
    // Needs a pause seen earlier, so a first report of "not paused" does not collect a second time
    // beside Start.
    if (!pauseStatus && wasPaused_) collect(false);
    wasPaused_ = pauseStatus;
}

void OfflineEarnings::collect(bool atStart) {
    const std::time_t now = engine::WallClock::Now(world());
    std::time_t last = 0;
    std::int64_t earned = 0, away = 0;
    if (LastSeen(last)) {
        away = static_cast<std::int64_t>(now - last);
        earned = CoinsFor(away, IncomePerSecond(),
                          UpgradeTile::getCurrentUpgradeValue(UpgradeType::Offline_Earning));
    }
    {
        engine::PlayerPrefs::Transaction together;
        if (earned > 0) {
            // Added to what an unclaimed popup still owes.
            GameManager::OfflineEarningCoins(
                saturatingSum(GameManager::OfflineEarningCoins(), earned));
            // Adds the whole time away, although the coins stop at eight hours: ten hours add
            // 36000 seconds here but pay for 28800. The sum is made in 64 bits and then held to
            // the range of int.
            GameManager::OfflineEarningSeconds(static_cast<int>(std::min<std::int64_t>(
                GameManager::OfflineEarningSeconds() + away, std::numeric_limits<int>::max())));
        }
        // Runs even when nothing was earned, so short absences do not add up: two of 40 seconds
        // each pay nothing, though together they pass the minute.
        countUntil(now);
    }
    const bool owed = GameManager::OfflineEarningCoins() > 0;
    if (owed && (atStart || earned > 0))
        if (engine::GameObject* popup = welcomePopup.get()) popup->SetActive(true);
}

}  // namespace game
