#include "game/progress/GameManager.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/prefs/PlayerPrefs.h"

namespace game {
using engine::PlayerPrefs;

namespace {

// A damaged balance must not stop the game: the default is read and the text is reported.
std::int64_t readBalance(const char* key, std::int64_t defaultValue) {
    if (!PlayerPrefs::HasKey(key)) return defaultValue;
    const std::string text = PlayerPrefs::GetString(key, "");
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) {
        engine::Log::error(std::string("saved \"") + key + "\" is not a whole number: \"" + text +
                           "\"; reading " + std::to_string(defaultValue));
        return defaultValue;
    }
    return value;
}

int readWithWriteBack(const char* key, int defaultValue) {
    if (PlayerPrefs::HasKey(key)) return PlayerPrefs::GetInt(key, defaultValue);
    PlayerPrefs::SetInt(key, defaultValue);
    return defaultValue;
}

int readOrDefault(const char* key, int defaultValue) {
    return PlayerPrefs::GetInt(key, defaultValue);
}

const char* upgradeKey(UpgradeType type) {
    switch (type) {
        case UpgradeType::Increase_Coin_Earning:
            return "Increase_Coin_Earning_CurrentLevel";
        case UpgradeType::Purchase_Discount:
            return "Purchase_Discount_CurrentLevel";
        case UpgradeType::Offline_Earning:
            return "Offline_Earning_CurrentLevel";
        case UpgradeType::Increase_Tap_Coins:
            return "Increase_Tap_Coins_CurrentLevel";
        case UpgradeType::Increase_Critical_Chance:
            return "Increase_Critical_Chance_CurrentLevel";
        case UpgradeType::Increase_Critical_Coin_Earning:
            return "Increase_Critical_Coin_Earning_CurrentLevel";
    }
    return "";
}

}  // namespace

std::int64_t GameManager::Coins() {
    return readBalance("Coins", 1000);
}
void GameManager::Coins(std::int64_t value) {
    PlayerPrefs::SetString("Coins", std::to_string(value));
}
std::int64_t GameManager::Gems() {
    return readBalance("Gems", 10);
}
void GameManager::Gems(std::int64_t value) {
    PlayerPrefs::SetString("Gems", std::to_string(value));
}

int GameManager::HighestImageLevel() {
    return readWithWriteBack("HighestImageLevel", 1);
}
void GameManager::HighestImageLevel(int value) {
    PlayerPrefs::SetInt("HighestImageLevel", value);
}
int GameManager::PlayerLevel() {
    return readWithWriteBack("PlayerLevel", 1);
}
void GameManager::PlayerLevel(int value) {
    PlayerPrefs::SetInt("PlayerLevel", value);
}
int GameManager::PlayerCurrentLevelValue() {
    return readWithWriteBack("PlayerCurrentLevelValue", 0);
}
void GameManager::PlayerCurrentLevelValue(int value) {
    PlayerPrefs::SetInt("PlayerCurrentLevelValue", value);
}
int GameManager::SceneLevel() {
    return readWithWriteBack("SceneLevel", 1);
}
void GameManager::SceneLevel(int value) {
    PlayerPrefs::SetInt("SceneLevel", value);
}
bool GameManager::isHapticEnabled() {
    return readWithWriteBack("isHapticEnabled", 1) == 1;
}
void GameManager::isHapticEnabled(bool value) {
    PlayerPrefs::SetInt("isHapticEnabled", value ? 1 : 0);
}

int GameManager::UpgradeLevel(UpgradeType type) {
    return readOrDefault(upgradeKey(type), 1);
}
void GameManager::UpgradeLevel(UpgradeType type, int value) {
    PlayerPrefs::SetInt(upgradeKey(type), value);
}

#define TILEWILD_UPGRADE_LEVEL(NAME)                   \
    int GameManager::NAME##_CurrentLevel() {           \
        return UpgradeLevel(UpgradeType::NAME);        \
    }                                                  \
    void GameManager::NAME##_CurrentLevel(int value) { \
        UpgradeLevel(UpgradeType::NAME, value);        \
    }
TILEWILD_UPGRADE_LEVEL(Increase_Coin_Earning)
TILEWILD_UPGRADE_LEVEL(Purchase_Discount)
TILEWILD_UPGRADE_LEVEL(Offline_Earning)
TILEWILD_UPGRADE_LEVEL(Increase_Tap_Coins)
TILEWILD_UPGRADE_LEVEL(Increase_Critical_Chance)
TILEWILD_UPGRADE_LEVEL(Increase_Critical_Coin_Earning)
#undef TILEWILD_UPGRADE_LEVEL

std::string GameManager::LastOnlineDate() {
    return PlayerPrefs::GetString("LastOnlineDate", kNoStampDate);
}
void GameManager::LastOnlineDate(const std::string& value) {
    PlayerPrefs::SetString("LastOnlineDate", value);
}
std::string GameManager::LastOnlineTime() {
    return PlayerPrefs::GetString("LastOnlineTime", "00:00:00");
}
void GameManager::LastOnlineTime(const std::string& value) {
    PlayerPrefs::SetString("LastOnlineTime", value);
}

bool GameManager::isTileUnlocked(int tileId) {
    return PlayerPrefs::HasKey("Tile", tileId);
}
TileObjects GameManager::checkTileObject(int id) {
    return static_cast<TileObjects>(PlayerPrefs::GetInt("TileObject", id, 0));
}
void GameManager::setTileObject(int id, TileObjects tileObject) {
    PlayerPrefs::SetInt("TileObject", id, static_cast<int>(tileObject));
}
int GameManager::getTileImageLevel(int id) {
    return PlayerPrefs::GetInt("TileImage", id, 0);
}
void GameManager::setTileImageLevel(int id, int level) {
    PlayerPrefs::SetInt("TileImage", id, level);
}
int GameManager::getTileGiftType(int id) {
    return PlayerPrefs::GetInt("TileGift", id, 0);
}
void GameManager::setTileGiftType(int id, GiftType giftType) {
    PlayerPrefs::SetInt("TileGift", id, static_cast<int>(giftType));
}

int GameManager::NumberOfPurchaseCoin(int imgLvl) {
    return PlayerPrefs::GetInt("NumberOfPurchaseCoin", imgLvl, 0);
}
void GameManager::IncreasePurchasesCoin(int imgLvl) {
    PlayerPrefs::SetInt("NumberOfPurchaseCoin", imgLvl, NumberOfPurchaseCoin(imgLvl) + 1);
}
int GameManager::NumberOfPurchaseGem(int imgLvl) {
    return PlayerPrefs::GetInt("NumberOfPurchaseGem", imgLvl, 0);
}
void GameManager::IncreasePurchasesGem(int imgLvl) {
    PlayerPrefs::SetInt("NumberOfPurchaseGem", imgLvl, NumberOfPurchaseGem(imgLvl) + 1);
}

bool GameManager::IsTextKey(std::string_view key) {
    return key == "Coins" || key == "Gems" || key == "LastOnlineDate" || key == "LastOnlineTime" ||
           key == "OfflineEarningCoins" || key == "OfflineCountedUntil";
}

void GameManager::OnApplicationPause(bool pauseStatus) {
    appPaused = pauseStatus;
    CheckAppClose();
}

void GameManager::OnApplicationFocus(bool focusStatus) {
    appLostFocus = !focusStatus;
    CheckAppClose();
}

void GameManager::OnApplicationQuit() {
    WriteLastOnlineStamps(engine::WallClock::Now(world()));
}

void GameManager::CheckAppClose() {
    if (appPaused && appLostFocus) WriteLastOnlineStamps(engine::WallClock::Now(world()));
}

void GameManager::WriteLastOnlineStamps(std::time_t now) {
    engine::PlayerPrefs::Transaction together;
    LastOnlineDate(engine::WallClock::Format(now, "%d/%m/%Y"));
    LastOnlineTime(engine::WallClock::Format(now, "%H:%M:%S"));
}

std::int64_t GameManager::OfflineEarningCoins() {
    return readBalance("OfflineEarningCoins", 0);
}
void GameManager::OfflineEarningCoins(std::int64_t value) {
    PlayerPrefs::SetString("OfflineEarningCoins", std::to_string(value));
}
int GameManager::OfflineEarningSeconds() {
    return readOrDefault("OfflineEarningSeconds", 0);
}
void GameManager::OfflineEarningSeconds(int value) {
    PlayerPrefs::SetInt("OfflineEarningSeconds", value);
}

std::string GameManager::OfflineCountedUntil() {
    return PlayerPrefs::GetString("OfflineCountedUntil", "");
}
void GameManager::OfflineCountedUntil(const std::string& value) {
    PlayerPrefs::SetString("OfflineCountedUntil", value);
}

int GameManager::AutoClickTimer() {
    return readOrDefault("AutoClickTimer", -1);
}
void GameManager::AutoClickTimer(int seconds) {
    PlayerPrefs::SetInt("AutoClickTimer", seconds);
}

namespace {
// Fixed keys, so the per-frame reads of the hints allocate nothing.
const char* hintKey(std::string_view hint) {
    if (hint == "merge") return "HintMergeShown";
    if (hint == "gift") return "HintGiftShown";
    if (hint == "shop") return "HintShopShown";
    return "";
}
}  // namespace

bool GameManager::HintShown(std::string_view hint) {
    return readOrDefault(hintKey(hint), 0) == 1;
}
void GameManager::HintShown(std::string_view hint, bool shown) {
    PlayerPrefs::SetInt(hintKey(hint), shown ? 1 : 0);
}

bool GameManager::SoundEnabled() {
    return readOrDefault("SoundEnabled", 1) == 1;
}
void GameManager::SoundEnabled(bool value) {
    PlayerPrefs::SetInt("SoundEnabled", value ? 1 : 0);
}
bool GameManager::MusicEnabled() {
    return readOrDefault("MusicEnabled", 1) == 1;
}
void GameManager::MusicEnabled(bool value) {
    PlayerPrefs::SetInt("MusicEnabled", value ? 1 : 0);
}

}  // namespace game
