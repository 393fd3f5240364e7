// A store whose writes fail: a disk that fills during play, and a folder that cannot be written.
// The file must always hold the state after some completed action, the values owed must reach it
// once the disk has room again, and the player must be told while progress can't be saved.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "GameFixture.h"
#include "RawStore.h"
#include "ScratchDisk.h"
#include "app/StateReport.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Text.h"
#include "game/progress/GameManager.h"
#include "game/progress/SaveNotice.h"

namespace fs = std::filesystem;

namespace {

fs::path scratchFolder() {
    return fs::temp_directory_path() /
           ("tilewild-fail-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
}

// One player action: several values that belong together.
void action(engine::PrefStore& store, int n) {
    store.begin();
    store.setInt("TileObject1", n);
    store.setInt("TileImage1", n);
    store.setString("Coins", std::to_string(1000 + n));
    store.commit();
}

// What the file holds, read apart from the store: TileObject1, TileImage1 and Coins.
std::vector<std::string> inFile(const fs::path& file) {
    RawStore raw(file, true);
    return {raw.value("TileObject1"), raw.value("TileImage1"), raw.value("Coins")};
}

std::vector<std::string> afterAction(int n) {
    return {std::to_string(n), std::to_string(n), std::to_string(1000 + n)};
}

// Actions on a full disk fail whole and stay owed; the file keeps the last one that was written.
// Once there is room, the owed values go with the next write, or on the retry timer without one,
// all in one transaction.
TEST(StoreOnAFullDisk, FailedActionsStayOwedAndReachTheFileWhole) {
    for (const bool nextWrite : {true, false}) {
        SCOPED_TRACE(nextWrite ? "with the next write" : "on the timer");
        ScratchDisk disk(scratchFolder(), "512k");
        SKIP_UNLESS_MOUNTED(disk);
        engine::PrefStore store(0);
        ASSERT_TRUE(store.open(disk.path()));
        action(store, 1);
        EXPECT_EQ(store.saveError(), "");

        disk.fill();
        engine::Log::Capture log;
        for (int n = 2; n <= 4 && store.saveError().empty(); ++n) action(store, n);
        for (int n = 5; n <= 6; ++n) action(store, n);
        ASSERT_EQ(store.saveError(), "the disk is full");
        EXPECT_TRUE(store.owesWrites());
        EXPECT_EQ(store.getInt("TileImage1", 0), 6) << "the game reads what it set";
        EXPECT_EQ(inFile(store.file()), afterAction(1)) << "never a mix of two actions";
        EXPECT_TRUE(log.contains("error: preferences: cannot save"));
        store.retryIfDue();  // too soon, and still no room
        EXPECT_EQ(store.saveError(), "the disk is full");

        disk.empty();
        if (nextWrite) {
            store.setInt("PlayerLevel", 2);
        } else {
            std::this_thread::sleep_for(engine::PrefStore::kRetryInterval +
                                        std::chrono::milliseconds(100));
            store.retryIfDue();
        }
        EXPECT_EQ(store.saveError(), "");
        EXPECT_FALSE(store.owesWrites());
        EXPECT_EQ(inFile(store.file()), afterAction(6));
        store.close();

        ASSERT_TRUE(store.open(disk.path()));
        EXPECT_EQ(store.getInt("TileImage1", 0), 6);
        EXPECT_EQ(store.getString("Coins", ""), "1006");
        EXPECT_EQ(store.hasKey("PlayerLevel"), nextWrite);
    }
}

struct GameOnScratch : GameFixture {
    std::unique_ptr<ScratchDisk> disk;
    void SetUp() override {
        GameFixture::SetUp();
        disk = std::make_unique<ScratchDisk>(scratchFolder(), "8m");
        dir = disk->path();
    }
    void TearDown() override {
        if (game) game->Quit();
        game.reset();
        disk.reset();
    }
    game::SaveNotice& notice() { return *world().FindObjectOfType<game::SaveNotice>(); }
    bool noticeShown() { return notice().banner->activeInHierarchy(); }
    std::string saveError() { return app::BuildStateReport(*game).find("saveError")->asString(); }
};

// The disk fills while the player taps: the notice stays up while progress can't be saved, and
// goes once it can; nothing tapped meanwhile is lost.
TEST_F(GameOnScratch, AFullDiskIsToldUntilProgressCanBeSavedAgain) {
    SKIP_UNLESS_MOUNTED(*disk);
    start();
    EXPECT_FALSE(noticeShown());
    EXPECT_EQ(saveError(), "");

    disk->fill();
    for (int i = 0; i < 40 && saveError().empty(); ++i) {
        finger->Click(freePoint());
        frames(2);
    }
    ASSERT_EQ(saveError(), "the disk is full");
    seconds(5);  // retries fail; the notice lasts
    EXPECT_TRUE(noticeShown());
    EXPECT_EQ(notice().message->text, "Progress can't be saved: the disk is full");

    // Room again: the next write, or the retry when its time comes, saves what is owed.
    disk->empty();
    std::this_thread::sleep_for(engine::PrefStore::kRetryInterval + std::chrono::milliseconds(100));
    frames(2);
    EXPECT_EQ(saveError(), "");
    EXPECT_FALSE(noticeShown());
    const std::int64_t coins = game::GameManager::Coins();
    EXPECT_GT(coins, 1000);
    EXPECT_EQ(RawStore(dir / "progress.db", true).value("Coins"), std::to_string(coins));
}

// A disk already full when the game starts: a new store cannot be made, and the player is told
// so from the first frame instead of being shown a new game with nothing said; once the disk has
// room the store is made after all.
TEST_F(GameOnScratch, AFullDiskAtStartIsToldFromTheStart) {
    SKIP_UNLESS_MOUNTED(*disk);
    disk->fill();
    start();
    EXPECT_EQ(saveError(), "the disk is full");
    EXPECT_TRUE(noticeShown());
    EXPECT_EQ(notice().message->text, "Progress can't be saved: the disk is full");
    EXPECT_EQ(game::GameManager::Coins(), 1000);
    finger->Click(freePoint());
    frames(2);
    const std::int64_t coins = game::GameManager::Coins();
    EXPECT_GT(coins, 1000);

    // Room again: the store opens in play, and what was played meanwhile reaches the file.
    disk->empty();
    std::this_thread::sleep_for(engine::PrefStore::kRetryInterval + std::chrono::milliseconds(100));
    frames(2);
    EXPECT_EQ(saveError(), "");
    EXPECT_FALSE(noticeShown());
    EXPECT_TRUE(engine::PlayerPrefs::IsOpen());
    EXPECT_EQ(RawStore(dir / "progress.db", true).value("Coins"),
              std::to_string(game::GameManager::Coins()));
}

// A folder that cannot be written: the game shows what the store holds, and tells the player from
// the first frame that it cannot be saved.
TEST_F(GameOnScratch, AReadOnlyFolderIsToldFromTheStart) {
    SKIP_UNLESS_MOUNTED(*disk);
    start({{"Coins", "2500"}});
    game->Quit();
    game.reset();
    ASSERT_TRUE(disk->readOnly(true));

    start();
    EXPECT_EQ(game::GameManager::Coins(), 2500);
    const std::string reason = "the folder " + dir.string() + " is read-only";
    EXPECT_EQ(saveError(), reason);
    EXPECT_TRUE(noticeShown());
    EXPECT_EQ(notice().message->text, "Progress can't be saved: " + reason);
    finger->Click(freePoint());
    frames(2);
    EXPECT_GT(game::GameManager::Coins(), 2500) << "play goes on in memory";
    game->Quit();
    game.reset();
    ASSERT_TRUE(disk->readOnly(false));
}

}  // namespace
