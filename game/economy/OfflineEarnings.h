#pragma once
// OfflineEarnings: what the board earned while the player was away. At start, and when the app
// comes back from the background, the time away is paid for: a minute or more, up to eight hours,
// at the income per second of the pieces saved on the board, scaled by the "Offline earnings"
// upgrade (100% at level 1, 300% at level 101). The auto-clicker is not counted: each of its runs
// is started by a press, and nobody pressed. The amount is owed at once, in the same transaction
// that records up to when time was counted, so a stop before the claim neither loses nor repeats
// it; the welcome-back popup shows what is owed and its claim pays it. A clock that went back, or
// a shorter absence, pays nothing. Time away starts at the later of the last-online stamps and
// that counted moment ("OfflineCountedUntil"), which a running game renews every ten seconds: a
// crash is not later taken for time away (a restart within a minute pays nothing at all).
#include <cstdint>
#include <ctime>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

class TilesParent;

class OfflineEarnings : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> welcomePopup;
    engine::Ref<TilesParent> tilesParent;
    // How often a piece pays its income: the length of its breathing clip.
    float incomeSeconds = 3.0f;

    static constexpr std::int64_t kMinimumSeconds = 60;
    static constexpr std::int64_t kCapSeconds = 8 * 60 * 60;
    static constexpr double kCountSeconds = 10.0;

    // The coins of `secondsAway` at `incomePerSecond` and the upgrade's `percent`: nothing under a
    // minute (or backwards), at most eight hours' worth.
    static std::int64_t CoinsFor(std::int64_t secondsAway, double incomePerSecond, float percent);
    // What the pieces saved on the board earn per second.
    double IncomePerSecond() const;
    // When the app was last seen: the later of the stamps and the counted time, if either is
    // there and readable.
    static bool LastSeen(std::time_t& when);
    static constexpr const char* kStampPattern = "%d/%m/%Y %H:%M:%S";

    void Start() override;
    void Update() override;
    void OnApplicationPause(bool pauseStatus) override;

private:
    // Pays the time since the app was last seen into what is owed and counts up to now, in one
    // transaction; shows the popup when something is owed (at start) or newly earned.
    void collect(bool atStart);
    int tileCount() const;
    void countUntil(std::time_t now);

    double sinceCounted_ = 0.0;
    bool wasPaused_ = false;
};

}  // namespace game
