/*
 * Gives the rest of the game typed access to the saved progress and stamps the moment the player
 * leaves. The getters pass stored numbers and balances through a check against the limits below
 * and fall back to a default, while the setters write what they are given, so a bad value shows up
 * only when it is next read. KeyRule describes the same keys to the preference store, which means
 * its lists must be kept in step with the accessors. The pause, focus and quit callbacks meet in
 * WriteLastOnlineStamps, which saves the date and time as a pair.
 */
#include "game/progress/GameManager.h"

#include <algorithm>
#include <charconv>
#include <climits>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/progress/Constants.h"

namespace game {
using engine::PlayerPrefs;

namespace {

// The bounds of what a stored value may hold. Past them a value is damage (or a hand edit) that
// would loop, overflow or index past a table: it is reported and the default read instead.
struct Range {
    // Both ends are allowed values.
    int low;
    int high;
};
constexpr int kTopLevel = static_cast<int>(Constants::EvolutionNames.size());  // 13
constexpr Range kAnimalLevels{1, kTopLevel};
// The table has five thresholds, so scene levels run from 1 to 4. The top animal level, 13, has
// passed the thresholds 0, 4, 8 and 12, which gives 4.
constexpr Range kSceneLevels{
    1, static_cast<int>(Constants::ImageLevelRequiredToSceneChange.size()) - 1};
// Past the tables a player level takes 60 merges: a hundred thousand levels lie beyond any play,
// and keep the level bar's sums far from the 32-bit limit.
constexpr Range kPlayerLevels{1, 100000};
// The limit is the largest entry of the whole table, 60, and does not depend on the player's
// present level.
constexpr Range kMergesTowardLevel{0, *std::max_element(Constants::MergesRequiredToLevelUp.begin(),
                                                        Constants::MergesRequiredToLevelUp.end())};
// Each purchase raises a price by a tenth: past about 460 purchases even the cheapest piece costs
// more than a 64-bit balance holds, so no count beyond this can be reached by buying.
constexpr Range kPurchaseCounts{0, 1000};
// Gift marks the highest number accepted: an enumerator with a higher value would read back as the
// default until this limit is raised. The same goes for animals in kGiftTypes.
constexpr Range kTileObjects{0, static_cast<int>(TileObjects::Gift)};
constexpr Range kAnyInt{INT_MIN, INT_MAX};  // flags: only 1 counts, anything else reads as 0
constexpr Range kAnyCount{0, INT_MAX};
// Seconds left of the auto-clicker's wait (-1: none saved); the game never waits a day.
constexpr Range kAutoClickWait{-1, 24 * 60 * 60};
constexpr Range kGiftTypes{0, static_cast<int>(GiftType::animals)};

// Only logs. The stored value stays as it is, so the same damage is reported again on each read
// until a setter overwrites it.
void reportOutOfRange(std::string_view key, std::string_view text, std::string_view why,
                      std::string_view reading) {
    engine::Log::error("saved \"" + std::string(key) + "\" holds \"" + std::string(text) + "\", " +
                       std::string(why) + "; reading " + std::string(reading));
}

// A number of -1 means that the key is complete in itself; from 0 up it is appended for the
// report, so "TileObject" and 3 are reported as "TileObject3". The default is returned without
// being checked against the range.
int inRange(std::string_view key, int number, int value, Range range, int defaultValue) {
    if (value >= range.low && value <= range.high) return value;
    std::string name(key);
    if (number >= 0) name += std::to_string(number);
    reportOutOfRange(
        name, std::to_string(value),
        "which is not from " + std::to_string(range.low) + " to " + std::to_string(range.high),
        std::to_string(defaultValue));
    return defaultValue;
}

// A damaged balance must not stop the game: the default is read and the text is reported.
std::int64_t readBalance(const char* key, std::int64_t defaultValue) {
    // A missing key is the normal state of a new game, so it gives the default without a report.
    if (!PlayerPrefs::HasKey(key)) return defaultValue;
    const std::string text = PlayerPrefs::GetString(key, "");
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it can't use, so "12x" parses as 12 and only the end
    // check refuses it. A number too large for 64 bits is refused through ec.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) {
        reportOutOfRange(key, text, "which is not a whole number", std::to_string(defaultValue));
        return defaultValue;
    }
    if (value < 0) {
        reportOutOfRange(key, text, "which is below zero", std::to_string(defaultValue));
        return defaultValue;
    }
    return value;
}

// Reading can write: a missing key is stored with its default on the first read. A key that is
// present but out of range is only reported, not replaced.
int readWithWriteBack(const char* key, int defaultValue, Range range) {
    if (PlayerPrefs::HasKey(key))
        return inRange(key, -1, PlayerPrefs::GetInt(key, defaultValue), range, defaultValue);
    PlayerPrefs::SetInt(key, defaultValue);
    return defaultValue;
}

// Unlike readWithWriteBack, this leaves a missing key missing.
int readOrDefault(const char* key, int defaultValue, Range range) {
    return inRange(key, -1, PlayerPrefs::GetInt(key, defaultValue), range, defaultValue);
}

// A per-tile or per-level key: read without allocating; the name is built only to report.
int readNumbered(const char* prefix, int number, int defaultValue, Range range) {
    const int value = PlayerPrefs::GetInt(prefix, number, defaultValue);
    // The default must leave before the range check, because it may lie outside the range: a tile
    // without an image reads 0, while kAnimalLevels starts at 1. Without this line each empty tile
    // would be reported as damaged.
    if (value == defaultValue) return value;
    return inRange(prefix, number, value, range, defaultValue);
}

// Indexes without a bounds check, so callers have to compare the length first, as the && chains
// below do.
bool digitsAt(std::string_view text, std::initializer_list<std::size_t> places) {
    return std::all_of(places.begin(), places.end(),
                       [&](std::size_t i) { return text[i] >= '0' && text[i] <= '9'; });
}

// The texts the saved progress keeps, as the store is told of them.
bool isBalanceText(std::string_view text) {
    // Checks the form only. A minus sign passes here, and readBalance turns a negative balance
    // down when it is read.
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}
bool isDateText(std::string_view text) {  // dd/MM/yyyy
    // Looks at the layout, not the calendar: "99/99/2024" passes.
    return text.size() == 10 && text[2] == '/' && text[5] == '/' &&
           digitsAt(text, {0, 1, 3, 4, 6, 7, 8, 9});
}
bool isTimeText(std::string_view text) {  // HH:mm:ss
    return text.size() == 8 && text[2] == ':' && text[5] == ':' &&
           digitsAt(text, {0, 1, 3, 4, 6, 7});
}
bool isStampText(std::string_view text) {  // dd/MM/yyyy HH:mm:ss, or "" for none yet
    // 19 characters are 10 of date, a space and 8 of time. The length test has to come first,
    // since the later tests index into the text and cut it at 10 and 11.
    return text.empty() || (text.size() == 19 && text[10] == ' ' &&
                            isDateText(text.substr(0, 10)) && isTimeText(text.substr(11)));
}

bool hasNumberAfter(std::string_view key, std::string_view prefix) {
    // At least one digit has to follow the prefix. For "TileObject3" the prefix "Tile" leaves
    // "Object3", which is not all digits, so the short prefix doesn't claim the keys of the longer
    // ones.
    if (key.size() <= prefix.size() || key.substr(0, prefix.size()) != prefix) return false;
    const std::string_view number = key.substr(prefix.size());
    return std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// These strings name data already saved on players' devices: renaming one makes the stored level
// read as missing, which gives level 1 again. They also appear in KeyRule.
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

// Balances are 64-bit and are kept as decimal text. A game without the key reads 1000 coins, and
// nothing is stored until the setter is called.
std::int64_t GameManager::Coins() {
    return readBalance("Coins", 1000);
}
// The value must not be negative: it would be stored, but the next read would report it and give
// 1000 instead.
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
    return readWithWriteBack("HighestImageLevel", 1, kAnimalLevels);
}
// The setter doesn't check the range. A 14 would be stored and then read back as 1, so callers
// have to stay within 1 to 13.
void GameManager::HighestImageLevel(int value) {
    PlayerPrefs::SetInt("HighestImageLevel", value);
}
int GameManager::PlayerLevel() {
    return readWithWriteBack("PlayerLevel", 1, kPlayerLevels);
}
void GameManager::PlayerLevel(int value) {
    PlayerPrefs::SetInt("PlayerLevel", value);
}
int GameManager::PlayerCurrentLevelValue() {
    return readWithWriteBack("PlayerCurrentLevelValue", 0, kMergesTowardLevel);
}
void GameManager::PlayerCurrentLevelValue(int value) {
    PlayerPrefs::SetInt("PlayerCurrentLevelValue", value);
}
int GameManager::SceneLevel() {
    return readWithWriteBack("SceneLevel", 1, kSceneLevels);
}
void GameManager::SceneLevel(int value) {
    PlayerPrefs::SetInt("SceneLevel", value);
}
bool GameManager::isHapticEnabled() {
    return readWithWriteBack("isHapticEnabled", 1, kAnyInt) == 1;
}
void GameManager::isHapticEnabled(bool value) {
    PlayerPrefs::SetInt("isHapticEnabled", value ? 1 : 0);
}

int GameManager::UpgradeLevel(UpgradeType type) {
    const auto index = static_cast<std::size_t>(type);
    // The cast to an unsigned index turns a negative code into a huge one, so a single comparison
    // covers both ends of the table. A code outside it gets the range 1 to 1; the six known types
    // go up to 101.
    const int top =
        index < Constants::UpgradeMaxLevel.size() ? Constants::UpgradeMaxLevel[index] : 1;
    return readOrDefault(upgradeKey(type), 1, {1, top});
}
void GameManager::UpgradeLevel(UpgradeType type, int value) {
    PlayerPrefs::SetInt(upgradeKey(type), value);
}

// Defines a getter and a setter for each upgrade. The method name is pasted together from the
// enumerator's name, so the declarations in the class have to be spelled the same way.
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
    // The text is returned as stored, with no check here; its layout is described to the store by
    // isDateText through KeyRule.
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
    // The presence of the key is what unlocks the tile. Its value is not looked at, so a stored 0
    // would count as unlocked too.
    return PlayerPrefs::HasKey("Tile", tileId);
}
TileObjects GameManager::checkTileObject(int id) {
    return static_cast<TileObjects>(readNumbered("TileObject", id, 0, kTileObjects));
}
void GameManager::setTileObject(int id, TileObjects tileObject) {
    PlayerPrefs::SetInt("TileObject", id, static_cast<int>(tileObject));
}
int GameManager::getTileImageLevel(int id) {
    // 0 stands for no image and comes back unreported, although the range starts at 1; see
    // readNumbered.
    return readNumbered("TileImage", id, 0, kAnimalLevels);
}
void GameManager::setTileImageLevel(int id, int level) {
    PlayerPrefs::SetInt("TileImage", id, level);
}
int GameManager::getTileGiftType(int id) {
    return readNumbered("TileGift", id, 0, kGiftTypes);
}
void GameManager::setTileGiftType(int id, GiftType giftType) {
    PlayerPrefs::SetInt("TileGift", id, static_cast<int>(giftType));
}

int GameManager::NumberOfPurchaseCoin(int imgLvl) {
    return readNumbered("NumberOfPurchaseCoin", imgLvl, 0, kPurchaseCounts);
}
void GameManager::IncreasePurchasesCoin(int imgLvl) {
    // Adds to the checked count, not the raw one: a damaged 5000 reads as 0, so the next purchase
    // stores 1.
    PlayerPrefs::SetInt("NumberOfPurchaseCoin", imgLvl, NumberOfPurchaseCoin(imgLvl) + 1);
}
int GameManager::NumberOfPurchaseGem(int imgLvl) {
    return readNumbered("NumberOfPurchaseGem", imgLvl, 0, kPurchaseCounts);
}
void GameManager::IncreasePurchasesGem(int imgLvl) {
    PlayerPrefs::SetInt("NumberOfPurchaseGem", imgLvl, NumberOfPurchaseGem(imgLvl) + 1);
}

bool GameManager::IsTextKey(std::string_view key) {
    // Integer keys and unknown keys both give false here; KeyRule tells the two apart.
    const auto rule = KeyRule(key);
    return rule && rule->kind == engine::PrefKind::Text;
}

// Tells the store which keys belong to the game, which type each has and, for texts, how to check
// the form. A key that is added to an accessor has to be added here as well, or it counts as
// unknown and gives nullopt.
std::optional<engine::PrefRule> GameManager::KeyRule(std::string_view key) {
    using engine::PrefKind;
    if (key == "Coins" || key == "Gems" || key == "OfflineEarningCoins")
        return engine::PrefRule{PrefKind::Text, isBalanceText};
    if (key == "LastOnlineDate") return engine::PrefRule{PrefKind::Text, isDateText};
    if (key == "LastOnlineTime") return engine::PrefRule{PrefKind::Text, isTimeText};
    if (key == "OfflineCountedUntil") return engine::PrefRule{PrefKind::Text, isStampText};
    static constexpr std::string_view kIntKeys[] = {"HighestImageLevel",
                                                    "PlayerLevel",
                                                    "PlayerCurrentLevelValue",
                                                    "SceneLevel",
                                                    "isHapticEnabled",
                                                    "Increase_Coin_Earning_CurrentLevel",
                                                    "Purchase_Discount_CurrentLevel",
                                                    "Offline_Earning_CurrentLevel",
                                                    "Increase_Tap_Coins_CurrentLevel",
                                                    "Increase_Critical_Chance_CurrentLevel",
                                                    "Increase_Critical_Coin_Earning_CurrentLevel",
                                                    "OfflineEarningSeconds",
                                                    "AutoClickTimer",
                                                    "HintMergeShown",
                                                    "HintGiftShown",
                                                    "HintShopShown",
                                                    "SoundEnabled",
                                                    "MusicEnabled"};
    // Keys made of a prefix and a tile ID or animal level, such as "TileImage4".
    static constexpr std::string_view kIntPrefixes[] = {
        "Tile",     "TileObject",           "TileImage",
        "TileGift", "NumberOfPurchaseCoin", "NumberOfPurchaseGem"};
    const bool known =
        std::find(std::begin(kIntKeys), std::end(kIntKeys), key) != std::end(kIntKeys) ||
        std::any_of(std::begin(kIntPrefixes), std::end(kIntPrefixes),
                    [&](std::string_view prefix) { return hasNumberAfter(key, prefix); });
    // Integers carry no check of their own here; their ranges are applied by the getters on
    // reading.
    if (known) return engine::PrefRule{PrefKind::Int};
    return std::nullopt;
}

void GameManager::OnApplicationPause(bool pauseStatus) {
    // Pause and focus loss arrive as separate calls in either order. Each one records its own flag
    // and then tests both, so the stamps are written by whichever comes second.
    appPaused = pauseStatus;
    CheckAppClose();
}

void GameManager::OnApplicationFocus(bool focusStatus) {
    appLostFocus = !focusStatus;
    CheckAppClose();
}

void GameManager::OnApplicationQuit() {
    // Quitting writes the stamps whatever the two flags say.
    WriteLastOnlineStamps(engine::WallClock::Now(world()));
}

void GameManager::CheckAppClose() {
    // Losing focus alone, with the game still running, doesn't count as leaving.
    if (appPaused && appLostFocus) WriteLastOnlineStamps(engine::WallClock::Now(world()));
}

void GameManager::WriteLastOnlineStamps(std::time_t now) {
    // Lives until the end of the function, so it spans both writes. The two halves are only of use
    // together: a new date beside an old time would shift the moment of leaving by up to a day.
    engine::PlayerPrefs::Transaction together;
    // Both texts come from the same now, so midnight can't fall between them. The formats must
    // match isDateText and isTimeText.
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
    return readOrDefault("OfflineEarningSeconds", 0, kAnyCount);
}
void GameManager::OfflineEarningSeconds(int value) {
    PlayerPrefs::SetInt("OfflineEarningSeconds", value);
}

std::string GameManager::OfflineCountedUntil() {
    // An empty text means that no stamp has been saved yet, which isStampText accepts.
    return PlayerPrefs::GetString("OfflineCountedUntil", "");
}
void GameManager::OfflineCountedUntil(const std::string& value) {
    PlayerPrefs::SetString("OfflineCountedUntil", value);
}

int GameManager::AutoClickTimer() {
    // -1 is both the default and the lowest allowed value, so a missing wait and a saved "none"
    // read alike. A stored 90000 exceeds the 86400 seconds of a day and also reads as -1.
    return readOrDefault("AutoClickTimer", -1, kAutoClickWait);
}
void GameManager::AutoClickTimer(int seconds) {
    PlayerPrefs::SetInt("AutoClickTimer", seconds);
}

namespace {
// Fixed keys, so the per-frame reads of the hints allocate nothing.
const char* hintKey(std::string_view hint) {
    // A new hint needs a line here and its key in kIntKeys.
    if (hint == "merge") return "HintMergeShown";
    if (hint == "gift") return "HintGiftShown";
    if (hint == "shop") return "HintShopShown";
    return "";
}
}  // namespace

bool GameManager::HintShown(std::string_view hint) {
    // A missing key reads as 0, so a hint counts as not yet shown until it is marked.
    return readOrDefault(hintKey(hint), 0, kAnyInt) == 1;
}
void GameManager::HintShown(std::string_view hint, bool shown) {
    PlayerPrefs::SetInt(hintKey(hint), shown ? 1 : 0);
}

bool GameManager::SoundEnabled() {
    // Sound is on until the player turns it off, and this default is not written back. Only a
    // stored 1 means on, so a 2 reads as off without a report.
    return readOrDefault("SoundEnabled", 1, kAnyInt) == 1;
}
void GameManager::SoundEnabled(bool value) {
    PlayerPrefs::SetInt("SoundEnabled", value ? 1 : 0);
}
bool GameManager::MusicEnabled() {
    return readOrDefault("MusicEnabled", 1, kAnyInt) == 1;
}
void GameManager::MusicEnabled(bool value) {
    PlayerPrefs::SetInt("MusicEnabled", value ? 1 : 0);
}

}  // namespace game
