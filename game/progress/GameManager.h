#pragma once
// GameManager: the one place that knows the keys of the saved progress. Its static properties and
// methods read and write the preference store directly, nothing cached, so what one part writes
// is what the next reader sees. Placed once in the scene, it also writes the last-online stamps
// when the app goes to the background or quits.
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/prefs/PrefSchema.h"
#include "game/progress/GameTypes.h"

namespace game {

class GameManager : public engine::Behaviour {
public:
    // Balances, kept as decimal text.
    static std::int64_t Coins();
    static void Coins(std::int64_t value);
    static std::int64_t Gems();
    static void Gems(std::int64_t value);

    // Read with write-back: a missing key is stored with its default on first read.
    static int HighestImageLevel();
    static void HighestImageLevel(int value);
    static int PlayerLevel();
    static void PlayerLevel(int value);
    static int PlayerCurrentLevelValue();
    static void PlayerCurrentLevelValue(int value);
    static int SceneLevel();
    static void SceneLevel(int value);
    static bool isHapticEnabled();
    static void isHapticEnabled(bool value);

    static int Increase_Coin_Earning_CurrentLevel();
    static void Increase_Coin_Earning_CurrentLevel(int value);
    static int Purchase_Discount_CurrentLevel();
    static void Purchase_Discount_CurrentLevel(int value);
    static int Offline_Earning_CurrentLevel();
    static void Offline_Earning_CurrentLevel(int value);
    static int Increase_Tap_Coins_CurrentLevel();
    static void Increase_Tap_Coins_CurrentLevel(int value);
    static int Increase_Critical_Chance_CurrentLevel();
    static void Increase_Critical_Chance_CurrentLevel(int value);
    static int Increase_Critical_Coin_Earning_CurrentLevel();
    static void Increase_Critical_Coin_Earning_CurrentLevel(int value);
    // The level of an upgrade by its type.
    static int UpgradeLevel(UpgradeType type);
    static void UpgradeLevel(UpgradeType type, int value);

    static std::string LastOnlineDate();
    static void LastOnlineDate(const std::string& value);
    static std::string LastOnlineTime();
    static void LastOnlineTime(const std::string& value);

    // Tiles, by tile ID from 1.
    static bool isTileUnlocked(int tileId);
    static TileObjects checkTileObject(int id);
    static void setTileObject(int id, TileObjects tileObject);
    static int getTileImageLevel(int id);
    static void setTileImageLevel(int id, int level);
    static int getTileGiftType(int id);
    static void setTileGiftType(int id, GiftType giftType);

    // Purchase counts, by animal level.
    static int NumberOfPurchaseCoin(int imgLvl);
    static void IncreasePurchasesCoin(int imgLvl);
    static int NumberOfPurchaseGem(int imgLvl);
    static void IncreasePurchasesGem(int imgLvl);

    // Whether a key's value is kept as text (the balances and the stamps) rather than an integer.
    static bool IsTextKey(std::string_view key);
    // What the saved progress keeps under a key, for the store to tell a damaged file by: the
    // kind of every key above and the form of its texts. Nothing for a key the game does not use.
    static std::optional<engine::PrefRule> KeyRule(std::string_view key);

    // The date "dd/MM/yyyy" that no real stamp has, read while no stamp was ever written.
    static constexpr const char* kNoStampDate = "01/01/2000";

    bool appPaused = false;
    bool appLostFocus = false;

    void OnApplicationPause(bool pauseStatus) override;
    void OnApplicationFocus(bool focusStatus) override;
    void OnApplicationQuit() override;
    // Writes the stamps once the app is both paused and out of focus.
    void CheckAppClose();
    // The local date, then the local time of day of `now`, as the last-online stamps.
    static void WriteLastOnlineStamps(std::time_t now);

    // Offline earnings owed to the player until the welcome-back popup is claimed: the coins
    // (decimal text, like the balances) and the seconds away they were earned in; 0 when none.
    static std::int64_t OfflineEarningCoins();
    static void OfflineEarningCoins(std::int64_t value);
    static int OfflineEarningSeconds();
    static void OfflineEarningSeconds(int value);
    // The local date and time "dd/MM/yyyy HH:mm:ss" up to which time away has been paid for, or
    // the game was seen running; "" when never written.
    static std::string OfflineCountedUntil();
    static void OfflineCountedUntil(const std::string& value);
    // Whole seconds left of the auto-clicker's wait, kept across restarts; -1 when never saved.
    static int AutoClickTimer();
    static void AutoClickTimer(int seconds);
    // Whether a hint ("merge", "gift", "shop") was shown once already: 1 or 0, absent = 0.
    static bool HintShown(std::string_view hint);
    static void HintShown(std::string_view hint, bool shown);

    // The player's sound settings, 1 or 0 in the store; a missing key reads as on.
    static bool SoundEnabled();
    static void SoundEnabled(bool value);
    static bool MusicEnabled();
    static void MusicEnabled(bool value);
};

}  // namespace game
