// Every stored value is read into its range: a value past it (damage, a hand edit) is an error
// naming the key and its value, and reads as the key's default. Balances and prices stay within
// 64 bits. What the game tells the store about its keys.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>

#include "TempStoreFixture.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/economy/MoneyMath.h"
#include "game/progress/GameManager.h"

using engine::PlayerPrefs;
using game::GameManager;

namespace {

using RangeFixture = TempStoreFixture;

// One value placed in the store under key, and what the game's getter makes of it. reported is
// true where the value is outside the key's range, in which case expected is the key's default.
struct StoredInt {
    const char* key;
    int stored;
    // The rows wrap the getters in lambdas because some share their name with a setter, which
    // std::function can't choose between, and others need a tile or level number.
    std::function<int()> read;
    int expected;
    bool reported;
};

constexpr int kMax = INT_MAX;
constexpr int kMin = INT_MIN;

// Many keys come in pairs around an end of their range: 13 is read as the highest level, while 14
// gives the default 1. Defaults differ by key: 1 for levels, 0 for counts and for what a tile
// holds, and -1 for the auto click timer, where 0 would be a time.
const StoredInt kStoredInts[] = {
    {"HighestImageLevel", 13, [] { return GameManager::HighestImageLevel(); }, 13, false},
    {"HighestImageLevel", 14, [] { return GameManager::HighestImageLevel(); }, 1, true},
    {"HighestImageLevel", kMax, [] { return GameManager::HighestImageLevel(); }, 1, true},
    {"HighestImageLevel", 0, [] { return GameManager::HighestImageLevel(); }, 1, true},
    {"PlayerLevel", 40, [] { return GameManager::PlayerLevel(); }, 40, false},
    {"PlayerLevel", kMax, [] { return GameManager::PlayerLevel(); }, 1, true},
    {"PlayerLevel", -1, [] { return GameManager::PlayerLevel(); }, 1, true},
    {"PlayerCurrentLevelValue", 59, [] { return GameManager::PlayerCurrentLevelValue(); }, 59,
     false},
    {"PlayerCurrentLevelValue", -5, [] { return GameManager::PlayerCurrentLevelValue(); }, 0, true},
    {"SceneLevel", 4, [] { return GameManager::SceneLevel(); }, 4, false},
    {"SceneLevel", 5, [] { return GameManager::SceneLevel(); }, 1, true},
    {"Increase_Coin_Earning_CurrentLevel", 101,
     [] { return GameManager::Increase_Coin_Earning_CurrentLevel(); }, 101, false},
    {"Increase_Coin_Earning_CurrentLevel", 102,
     [] { return GameManager::Increase_Coin_Earning_CurrentLevel(); }, 1, true},
    {"Increase_Critical_Chance_CurrentLevel", kMin,
     [] { return GameManager::Increase_Critical_Chance_CurrentLevel(); }, 1, true},
    {"Purchase_Discount_CurrentLevel", 0,
     [] { return GameManager::Purchase_Discount_CurrentLevel(); }, 1, true},
    {"TileObject3", 2, [] { return static_cast<int>(GameManager::checkTileObject(3)); }, 2, false},
    {"TileObject3", 3, [] { return static_cast<int>(GameManager::checkTileObject(3)); }, 0, true},
    {"TileImage3", 13, [] { return GameManager::getTileImageLevel(3); }, 13, false},
    {"TileImage3", kMax, [] { return GameManager::getTileImageLevel(3); }, 0, true},
    {"TileImage3", -13, [] { return GameManager::getTileImageLevel(3); }, 0, true},
    {"TileGift3", 2, [] { return GameManager::getTileGiftType(3); }, 2, false},
    {"TileGift3", 7, [] { return GameManager::getTileGiftType(3); }, 0, true},
    {"NumberOfPurchaseCoin2", 460, [] { return GameManager::NumberOfPurchaseCoin(2); }, 460, false},
    {"NumberOfPurchaseCoin2", kMax, [] { return GameManager::NumberOfPurchaseCoin(2); }, 0, true},
    {"NumberOfPurchaseGem2", -1, [] { return GameManager::NumberOfPurchaseGem(2); }, 0, true},
    {"AutoClickTimer", 180, [] { return GameManager::AutoClickTimer(); }, 180, false},
    {"AutoClickTimer", kMax, [] { return GameManager::AutoClickTimer(); }, -1, true},
    {"OfflineEarningSeconds", -60, [] { return GameManager::OfflineEarningSeconds(); }, 0, true},
};

TEST_F(RangeFixture, StoredIntegersReadWithinTheirRange) {
    for (const StoredInt& c : kStoredInts) {
        SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.stored));
        // SetInt takes any integer, in range or not; it is the getter that checks, so damage can
        // be put in place this way.
        PlayerPrefs::SetInt(c.key, c.stored);
        // Starts after the write and ends with the round, so the lines it holds come from this one
        // read.
        engine::Log::Capture log;
        EXPECT_EQ(c.read(), c.expected);
        if (c.reported) {
            // Exactly one line: a getter that reported twice would fail too. ASSERT also guards
            // the lines()[0] below, which needs a line to be there.
            ASSERT_EQ(log.lines().size(), 1u);
            // For the second row this is "HighestImageLevel" holds "14", with both pairs of
            // quotes.
            const std::string named =
                std::string("\"") + c.key + "\" holds \"" + std::to_string(c.stored) + "\"";
            EXPECT_TRUE(log.contains("error: ")) << log.lines()[0];
            EXPECT_TRUE(log.contains(named)) << log.lines()[0];
        } else {
            // The message after << is only built when the check fails, and then there is a first
            // line to show.
            EXPECT_TRUE(log.lines().empty()) << log.lines()[0];
        }
        // Read from the store directly, past the getter's range check: reading a bad value reports
        // it but doesn't write the default over it.
        EXPECT_EQ(PlayerPrefs::GetInt(c.key, 0), c.stored) << "the stored value is kept";
    }
}

TEST_F(RangeFixture, IncreasingACountReadPastItsRangeStartsItAgain) {
    // The number after the name is the level, making the key NumberOfPurchaseCoin1. A count of
    // INT_MAX is past its range and reads as 0, so the increase gives 1 where adding to the stored
    // number would overflow.
    PlayerPrefs::SetInt("NumberOfPurchaseCoin", 1, INT_MAX);
    engine::Log::Capture log;
    GameManager::IncreasePurchasesCoin(1);
    EXPECT_EQ(GameManager::NumberOfPurchaseCoin(1), 1) << "never an overflow";
}

struct Sum {
    std::int64_t balance;
    std::int64_t amount;
    std::int64_t expected;
};

constexpr std::int64_t kTop = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kBottom = std::numeric_limits<std::int64_t>::min();

TEST(MoneyMath, SumsStayWithin64Bits) {
    // Sums past an end stop at that end: 183 added to 100 below the top would go 83 too far and
    // gives the top. The limit doesn't stick, as one taken from the top gives the top less one.
    // The lowest and the highest number together are -1, with no limit involved.
    const Sum sums[] = {
        {1000, 15, 1015},           {kTop - 100, 183, kTop},
        {kTop, kTop, kTop},         {kTop, 1, kTop},
        {kTop, -1, kTop - 1},       {5, -10, -5},
        {kBottom + 1, -2, kBottom}, {kBottom, kTop, -1},
        {0, kBottom, kBottom},
    };
    for (const Sum& s : sums)
        EXPECT_EQ(game::MoneyMath::Add(s.balance, s.amount), s.expected)
            << s.balance << " + " << s.amount;
}

TEST_F(RangeFixture, ABalanceAtTheLimitPlusAnIncomeStaysThere) {
    GameManager::Coins(kTop - 10);
    // Only 10 are left below the limit and 180847 are added, so the sum has to be limited before
    // it is saved.
    GameManager::Coins(game::MoneyMath::Add(GameManager::Coins(), 180847));
    EXPECT_EQ(GameManager::Coins(), kTop);
    // Balances are kept as decimal text, so all 19 digits have to be there.
    EXPECT_EQ(PlayerPrefs::GetString("Coins"), "9223372036854775807");
}

struct Rule {
    const char* key;
    // Empty for a key the game doesn't declare; then KeyRule has to return nothing as well.
    std::optional<engine::PrefKind> kind;
    const char* accepted;  // a text the key can hold, for text keys
    const char* refused;
};

// The store is told every key of the saved progress with its kind, and the form of each text.
TEST(GameKeys, EveryKeyIsDeclaredWithItsKind) {
    using engine::PrefKind;
    // The stamp of OfflineCountedUntil may be empty, but a date without its time is refused.
    // Numbered keys are known only with a number after the name, so "Tile" and "TileObjectX" are
    // not declared. The texts of the Int rows are never looked at.
    const Rule rules[] = {
        {"Coins", PrefKind::Text, "-9223372036854775808", "4988\0"},
        {"Gems", PrefKind::Text, "10", "10 gems"},
        {"LastOnlineDate", PrefKind::Text, "24/12/2026", "2026-12-24"},
        {"LastOnlineTime", PrefKind::Text, "08:30:00", "8:30"},
        {"OfflineEarningCoins", PrefKind::Text, "0", "-"},
        {"OfflineCountedUntil", PrefKind::Text, "24/12/2026 08:30:00", "24/12/2026"},
        {"OfflineCountedUntil", PrefKind::Text, "", "yesterday"},
        {"AutoClickTimer", PrefKind::Int, "", ""},
        {"SoundEnabled", PrefKind::Int, "", ""},
        {"HighestImageLevel", PrefKind::Int, "", ""},
        {"isHapticEnabled", PrefKind::Int, "", ""},
        {"Increase_Critical_Coin_Earning_CurrentLevel", PrefKind::Int, "", ""},
        {"Tile12", PrefKind::Int, "", ""},
        {"TileObject1", PrefKind::Int, "", ""},
        {"TileImage7", PrefKind::Int, "", ""},
        {"TileGift10", PrefKind::Int, "", ""},
        {"NumberOfPurchaseCoin13", PrefKind::Int, "", ""},
        {"NumberOfPurchaseGem1", PrefKind::Int, "", ""},
        {"Tile", std::nullopt, "", ""},
        {"TileObjectX", std::nullopt, "", ""},
        {"SomethingElse", std::nullopt, "", ""},
    };
    for (const Rule& r : rules) {
        SCOPED_TRACE(r.key);
        const auto rule = GameManager::KeyRule(r.key);
        // Both have a value or neither has; past the next line r.kind can therefore be read
        // without a check of its own.
        ASSERT_EQ(rule.has_value(), r.kind.has_value());
        if (!rule) continue;
        EXPECT_EQ(rule->kind, *r.kind);
        if (rule->kind != PrefKind::Text) continue;
        // Stops the test here if a text key comes without a check, since the lines below call it.
        ASSERT_NE(rule->accepts, nullptr);
        EXPECT_TRUE(rule->accepts(r.accepted));
        // The refused text for Coins has a zero byte after its digits. A std::string made from the
        // const char* would end before that byte and hold the plain number 4988, so this one is
        // built with its length, 5.
        const std::string refused =
            std::string(r.key) == "Coins" ? std::string("4988\0", 5) : std::string(r.refused);
        EXPECT_FALSE(rule->accepts(refused));
    }
}

}  // namespace
