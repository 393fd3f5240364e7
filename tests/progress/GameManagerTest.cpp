// The saved progress as GameManager reads and writes it: keys, defaults, the three read rules,
// encodings and the last-online stamps.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "TempStoreFixture.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/progress/GameManager.h"

using engine::PlayerPrefs;
using game::GameManager;

namespace {

using StoreFixture = TempStoreFixture;

}  // namespace

TEST_F(StoreFixture, AFreshStoreReadsAsANewGame) {
    EXPECT_EQ(GameManager::Coins(), 1000);
    EXPECT_EQ(GameManager::Gems(), 10);
    EXPECT_FALSE(PlayerPrefs::HasKey("Coins")) << "reading a balance writes nothing";
    EXPECT_FALSE(PlayerPrefs::HasKey("Gems"));
    // A missing upgrade level reads as 1, the level at which UpgradeValue gives the plain start
    // value.
    for (int t = 0; t < game::kUpgradeTypeCount; ++t)
        EXPECT_EQ(GameManager::UpgradeLevel(static_cast<game::UpgradeType>(t)), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("Increase_Coin_Earning_CurrentLevel"));
    // The defaults are well-formed stamps, so the date helpers in Constants can parse them even
    // before the game has ever written any.
    EXPECT_EQ(GameManager::LastOnlineDate(), "01/01/2000");
    EXPECT_EQ(GameManager::LastOnlineTime(), "00:00:00");
    EXPECT_FALSE(PlayerPrefs::HasKey("LastOnlineDate"));
    EXPECT_EQ(GameManager::NumberOfPurchaseCoin(3), 0);
    // Even tile 1 is locked in an empty store; reading does not unlock it.
    EXPECT_FALSE(GameManager::isTileUnlocked(1));
    EXPECT_EQ(GameManager::checkTileObject(4), game::TileObjects::NULL_);
    EXPECT_EQ(GameManager::getTileImageLevel(4), 0);
    EXPECT_EQ(GameManager::getTileGiftType(4), 0);
}

TEST_F(StoreFixture, LevelsAreStoredAtTheirFirstRead) {
    struct Case {
        const char* key;
        int (*read)();
        int expected;
    };
    // These getters differ from the balances: the first read also writes the default.
    const Case cases[] = {{"HighestImageLevel", GameManager::HighestImageLevel, 1},
                          {"PlayerLevel", GameManager::PlayerLevel, 1},
                          {"PlayerCurrentLevelValue", GameManager::PlayerCurrentLevelValue, 0},
                          {"SceneLevel", GameManager::SceneLevel, 1}};
    for (const Case& c : cases) {
        // This has to come before the read, which creates the key.
        EXPECT_FALSE(PlayerPrefs::HasKey(c.key)) << c.key;
        EXPECT_EQ(c.read(), c.expected) << c.key;
        EXPECT_TRUE(PlayerPrefs::HasKey(c.key)) << c.key;
        // The fallback of -1 keeps a missing key apart from a stored 0, the value expected for
        // PlayerCurrentLevelValue.
        EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), c.expected) << c.key;
    }
    EXPECT_TRUE(GameManager::isHapticEnabled());
    EXPECT_EQ(PlayerPrefs::GetInt("isHapticEnabled", -1), 1);
    PlayerPrefs::SetInt("isHapticEnabled", 2);
    EXPECT_FALSE(GameManager::isHapticEnabled()) << "only 1 reads as on";
}

TEST_F(StoreFixture, BalancesAreDecimalTextBeyondThirtyTwoBits) {
    // Ten billion is past the 32-bit limit of 2147483647, so the balance is kept as text, not
    // through SetInt.
    GameManager::Coins(10'000'000'000);
    EXPECT_EQ(PlayerPrefs::GetString("Coins"), "10000000000");
    EXPECT_EQ(GameManager::Coins(), 10'000'000'000);
    // Stored as given; a balance below zero is no balance, reported and read as the default.
    GameManager::Gems(-5);
    EXPECT_EQ(PlayerPrefs::GetString("Gems"), "-5");
    engine::Log::Capture log;
    // The setter takes -5 unchecked; the check happens on reading. The 10 is therefore the default
    // for gems, not a stored value.
    EXPECT_EQ(GameManager::Gems(), 10);
    EXPECT_TRUE(log.contains("\"Gems\" holds \"-5\""))
        << (log.lines().empty() ? "" : log.lines()[0]);
}

TEST_F(StoreFixture, ADamagedBalanceIsReportedAndReadsItsDefault) {
    // Trailing letters, empty text, a number too large for 64 bits and a leading space: the whole
    // text must be a plain number, and no part of it is salvaged.
    for (const char* text : {"12abc", "", "99999999999999999999999", " 5"}) {
        PlayerPrefs::SetString("Coins", text);
        engine::Log::Capture log;
        EXPECT_EQ(GameManager::Coins(), 1000) << text;
        // One read gives exactly one line, naming both the key and the text it holds.
        ASSERT_EQ(log.lines().size(), 1u) << text;
        EXPECT_TRUE(log.contains("\"Coins\"")) << log.lines()[0];
        EXPECT_TRUE(log.contains(std::string("\"") + text + "\"")) << log.lines()[0];
        // Reading must not write the default over the damaged text.
        EXPECT_EQ(PlayerPrefs::GetString("Coins"), text)
            << "the damaged text is kept for inspection";
    }
}

TEST_F(StoreFixture, TileAndPurchaseKeysUseThePrefixAndTheNumber) {
    // The stored 0 shows that the value is not looked at.
    PlayerPrefs::SetInt("Tile5", 0);
    EXPECT_TRUE(GameManager::isTileUnlocked(5)) << "presence alone unlocks";
    GameManager::setTileObject(12, game::TileObjects::Gift);
    GameManager::setTileGiftType(12, game::GiftType::animals);
    GameManager::setTileImageLevel(7, 13);
    // The enums go to disk as their numbers, Gift as 2 and animals as 2. Renumbering them would
    // change the meaning of existing saves.
    EXPECT_EQ(PlayerPrefs::GetInt("TileObject12", -1), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("TileGift12", -1), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("TileImage7", -1), 13);
    EXPECT_EQ(PlayerPrefs::GetInt("TileImage1", -1), -1) << "tile 1 is not tile 12";
    GameManager::IncreasePurchasesCoin(3);
    // Coin and gem purchases of the same item are counted under separate keys, so raising one
    // leaves the other at 0.
    EXPECT_EQ(GameManager::NumberOfPurchaseCoin(3), 1);
    EXPECT_EQ(GameManager::NumberOfPurchaseGem(3), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("NumberOfPurchaseCoin3", -1), 1);
}

TEST_F(StoreFixture, StampsAreWrittenOnLeavingTheAppAndOnQuit) {
    engine::World world;
    auto& manager = world.CreateObject("GameManager").AddComponent<GameManager>();
    world.Step(0.1);
    // The stamps need both flags, paused and out of focus. Each is first raised alone and must
    // write nothing; only the second pause, sent while focus is still lost, writes them.
    world.SendApplicationPause(true);
    EXPECT_FALSE(PlayerPrefs::HasKey("LastOnlineDate")) << "paused but still in focus";
    world.SendApplicationPause(false);
    world.SendApplicationFocus(false);
    EXPECT_FALSE(PlayerPrefs::HasKey("LastOnlineDate")) << "out of focus but not paused";
    world.SendApplicationPause(true);
    EXPECT_TRUE(PlayerPrefs::HasKey("LastOnlineDate"));
    // The clock decides the actual values, so only the shape is checked; regex_match has to cover
    // the whole text.
    EXPECT_TRUE(std::regex_match(GameManager::LastOnlineDate(), std::regex(R"(\d\d/\d\d/\d{4})")));
    EXPECT_TRUE(std::regex_match(GameManager::LastOnlineTime(), std::regex(R"(\d\d:\d\d:\d\d)")));

    // Both flags are cleared again, so the stamp written on quitting cannot be owed to the pause
    // rule.
    world.SendApplicationPause(false);
    world.SendApplicationFocus(true);
    EXPECT_FALSE(manager.appPaused);
    EXPECT_FALSE(manager.appLostFocus);
    // A marker that is no date: if quitting wrote nothing, it would still be there.
    PlayerPrefs::SetString("LastOnlineDate", "x");
    world.SendApplicationQuit();
    EXPECT_NE(GameManager::LastOnlineDate(), "x")
        << "quitting writes the stamps whatever the flags";
}
