// The preference store: values by kind, keys from a prefix and a number, the file as the sqlite3
// shell sees it, sets that survive a kill, and damaged files moved aside.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "RawStore.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefStore.h"

namespace {

namespace fs = std::filesystem;
using engine::PlayerPrefs;
using engine::PrefStore;
using Rows = std::vector<std::vector<std::string>>;

using RawDb = RawStore;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string garbage(std::size_t size, unsigned seed) {
    std::mt19937 rng(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(rng());
    return bytes;
}

std::uintmax_t sizeOrZero(const fs::path& path) {
    std::error_code ec;
    auto size = fs::file_size(path, ec);
    return ec ? 0 : size;
}

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() /
               ("tilewild-prefs-" + std::to_string(getpid()) + "-" + info->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        PlayerPrefs::Close();
        fs::remove_all(dir_);
    }

    fs::path db() const { return dir_ / "progress.db"; }
    fs::path companion(const char* suffix) const { return fs::path(db().string() + suffix); }

    // The files moved aside in the folder (not their -wal or -shm).
    std::vector<fs::path> damagedFiles(const std::string& stem = "progress.db.damaged-") const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            std::string name = entry.path().filename().string();
            if (name.rfind(stem, 0) != 0) continue;
            if (name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal"))
                continue;
            found.push_back(entry.path());
        }
        return found;
    }

    // True when one error line names both paths.
    static bool errorNames(const engine::Log::Capture& log, const fs::path& a, const fs::path& b) {
        for (const auto& line : log.lines())
            if (line.rfind("error:", 0) == 0 && line.find(a.string()) != std::string::npos &&
                line.find(b.string()) != std::string::npos)
                return true;
        return false;
    }

    fs::path dir_;
};

TEST_F(PlayerPrefsTest, SetGetAndHasOfBothKinds) {
    ASSERT_TRUE(PlayerPrefs::Open(dir_));
    EXPECT_TRUE(PlayerPrefs::IsOpen());

    EXPECT_FALSE(PlayerPrefs::HasKey("PlayerLevel"));
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerLevel", 1), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerLevel"), 0);
    EXPECT_EQ(PlayerPrefs::GetString("Coins", "1000"), "1000");
    EXPECT_EQ(PlayerPrefs::GetString("Coins"), "");

    PlayerPrefs::SetInt("PlayerLevel", 7);
    PlayerPrefs::SetString("Coins", "-9223372036854775808");
    PlayerPrefs::SetInt("Low", INT_MIN);
    PlayerPrefs::SetInt("High", INT_MAX);
    PlayerPrefs::SetString("Empty", "");
    EXPECT_TRUE(PlayerPrefs::HasKey("PlayerLevel"));
    EXPECT_TRUE(PlayerPrefs::HasKey("Coins"));
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerLevel", 1), 7);
    EXPECT_EQ(PlayerPrefs::GetString("Coins", "1000"), "-9223372036854775808");
    EXPECT_EQ(PlayerPrefs::GetInt("Low", 0), INT_MIN);
    EXPECT_EQ(PlayerPrefs::GetInt("High", 0), INT_MAX);
    // An empty text is a value, not a missing key.
    EXPECT_TRUE(PlayerPrefs::HasKey("Empty"));
    EXPECT_EQ(PlayerPrefs::GetString("Empty", "default"), "");

    // A key holding the other kind reads as the default.
    EXPECT_EQ(PlayerPrefs::GetString("PlayerLevel", "none"), "none");
    EXPECT_EQ(PlayerPrefs::GetInt("Coins", 1000), 1000);

    // A set of the other kind replaces the kind.
    PlayerPrefs::SetString("PlayerLevel", "eight");
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerLevel", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("PlayerLevel"), "eight");
    PlayerPrefs::SetInt("Coins", 5);
    EXPECT_EQ(PlayerPrefs::GetInt("Coins", 1000), 5);
    EXPECT_EQ(PlayerPrefs::GetString("Coins", "x"), "x");
}

TEST_F(PlayerPrefsTest, KeysFromPrefixAndNumber) {
    ASSERT_TRUE(PlayerPrefs::Open(dir_));
    PlayerPrefs::SetInt("TileObject", 7, 2);
    EXPECT_EQ(PlayerPrefs::GetInt("TileObject7", 0), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("TileObject", 7, 0), 2);
    EXPECT_TRUE(PlayerPrefs::HasKey("TileObject", 7));
    EXPECT_FALSE(PlayerPrefs::HasKey("TileObject", 70));
    EXPECT_EQ(PlayerPrefs::GetInt("TileObject", 17, 9), 9);

    PlayerPrefs::SetInt("TileImage12", 5);
    EXPECT_EQ(PlayerPrefs::GetInt("TileImage", 12, 0), 5);

    EXPECT_FALSE(PlayerPrefs::HasKey("Tile", 3));
    PlayerPrefs::SetInt("Tile", 3, 1);
    EXPECT_TRUE(PlayerPrefs::HasKey("Tile3"));
    EXPECT_FALSE(PlayerPrefs::HasKey("Tile", 4));

    // Zero and negative numbers are written as they print.
    PlayerPrefs::SetInt("NumberOfPurchaseCoin", 0, 10);
    PlayerPrefs::SetInt("NumberOfPurchaseCoin", INT_MIN, 11);
    EXPECT_EQ(PlayerPrefs::GetInt("NumberOfPurchaseCoin0", 0), 10);
    EXPECT_EQ(PlayerPrefs::GetInt("NumberOfPurchaseCoin-2147483648", 0), 11);

    // The other kind under a numbered key reads as the default.
    PlayerPrefs::SetString("TileGift1", "coins");
    EXPECT_EQ(PlayerPrefs::GetInt("TileGift", 1, 9), 9);
    EXPECT_TRUE(PlayerPrefs::HasKey("TileGift", 1));

    // A prefix longer than the key buffer on the stack still works.
    const std::string longPrefix(300, 'k');
    PlayerPrefs::SetInt(longPrefix, 42, 3);
    EXPECT_EQ(PlayerPrefs::GetInt(longPrefix + "42", 0), 3);
    EXPECT_EQ(PlayerPrefs::GetInt(longPrefix, 42, 0), 3);
    EXPECT_TRUE(PlayerPrefs::HasKey(longPrefix, 42));
}

TEST_F(PlayerPrefsTest, ReopenSeesEveryValue) {
    ASSERT_TRUE(PlayerPrefs::Open(dir_));
    PlayerPrefs::SetInt("SceneLevel", 3);
    PlayerPrefs::SetString("LastOnlineDate", "24/12/2024");
    PlayerPrefs::SetInt("TileObject", 4, 1);
    PlayerPrefs::SetString("Empty", "");
    PlayerPrefs::SetInt("Changed", 1);
    PlayerPrefs::SetString("Changed", "text now");
    PlayerPrefs::Close();
    EXPECT_FALSE(PlayerPrefs::IsOpen());
    EXPECT_FALSE(PlayerPrefs::HasKey("SceneLevel"));  // closing forgets the keys

    ASSERT_TRUE(PlayerPrefs::Open(dir_));
    EXPECT_EQ(PlayerPrefs::GetInt("SceneLevel", 1), 3);
    EXPECT_EQ(PlayerPrefs::GetString("LastOnlineDate", "01/01/2000"), "24/12/2024");
    EXPECT_EQ(PlayerPrefs::GetInt("TileObject", 4, 0), 1);
    EXPECT_TRUE(PlayerPrefs::HasKey("Empty"));
    EXPECT_EQ(PlayerPrefs::GetInt("Changed", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("Changed"), "text now");

    // Another store instance over the same folder sees the same.
    PlayerPrefs::Close();
    PrefStore store;
    ASSERT_TRUE(store.open(dir_));
    EXPECT_EQ(store.getInt("SceneLevel", 1), 3);
    EXPECT_EQ(store.size(), 5u);
}

TEST_F(PlayerPrefsTest, FileHoldsOneTableWithIntegersAndText) {
    ASSERT_TRUE(PlayerPrefs::Open(dir_));
    PlayerPrefs::SetInt("HighestImageLevel", 4);
    PlayerPrefs::SetString("Gems", "10");
    PlayerPrefs::SetInt("TileObject", 1, 1);

    {
        // Each set is in the file at once: another connection sees it while the store is open.
        RawDb raw(db());
        EXPECT_EQ(raw.rows("PRAGMA journal_mode"), (Rows{{"wal"}}));
        EXPECT_EQ(raw.rows("SELECT type, name, sql FROM sqlite_schema"),
                  (Rows{{"table", "prefs",
                         "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) "
                         "WITHOUT ROWID"}}));
        EXPECT_EQ(raw.rows("SELECT key, typeof(value), value FROM prefs ORDER BY key"),
                  (Rows{{"Gems", "text", "10"},
                        {"HighestImageLevel", "integer", "4"},
                        {"TileObject1", "integer", "1"}}));
    }

    PlayerPrefs::SetString("HighestImageLevel", "5");
    PlayerPrefs::Close();
    RawDb raw(db());
    EXPECT_EQ(raw.rows("SELECT typeof(value), value FROM prefs WHERE key = 'HighestImageLevel'"),
              (Rows{{"text", "5"}}));
}

TEST_F(PlayerPrefsTest, ValuesWrittenByHandAreRead) {
    {
        RawDb raw(db());
        raw.exec(
            "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
            "INSERT INTO prefs VALUES ('Coins', '250'), ('PlayerLevel', 6),"
            " ('TooBig', 4294967296), ('Real', 1.5), ('Blob', x'00ff')");
    }
    engine::Log::Capture log;
    ASSERT_TRUE(PlayerPrefs::Open(dir_));
    EXPECT_EQ(PlayerPrefs::GetString("Coins"), "250");
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerLevel", 1), 6);
    // Values that are neither a 32-bit integer nor text read as missing, with a warning.
    EXPECT_FALSE(PlayerPrefs::HasKey("TooBig"));
    EXPECT_FALSE(PlayerPrefs::HasKey("Real"));
    EXPECT_FALSE(PlayerPrefs::HasKey("Blob"));
    EXPECT_TRUE(log.contains("warning: preferences:"));
    EXPECT_TRUE(damagedFiles().empty());
}

// The child opens the store, sets, and is killed by SIGKILL the moment the set has returned.
TEST_F(PlayerPrefsTest, SetSurvivesKillRightAfterItReturns) {
    PlayerPrefs::Close();  // nothing open may cross the fork
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (!PlayerPrefs::Open(dir_)) _exit(3);
        PlayerPrefs::SetString("Coins", "123456789012");
        PlayerPrefs::SetInt("PlayerLevel", 42);
        raise(SIGKILL);
        _exit(4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
    // Nothing was checkpointed: the values are in the log the kill left behind.
    EXPECT_GT(sizeOrZero(companion("-wal")), 0u);

    ASSERT_TRUE(PlayerPrefs::Open(dir_));
    EXPECT_EQ(PlayerPrefs::GetString("Coins"), "123456789012");
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerLevel", 1), 42);
}

// A transaction reaches the file whole or not at all: a kill before its outermost commit leaves
// every value as it was; after the commit all of them are there, an inner pair joined to it.
TEST_F(PlayerPrefsTest, TransactionIsWholeOrNothingAcrossAKill) {
    PlayerPrefs::Close();  // nothing open may cross the fork
    for (const bool commitBeforeKill : {false, true}) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (!PlayerPrefs::Open(dir_)) _exit(3);
            PlayerPrefs::SetInt("TileState1", 2);
            PlayerPrefs::SetInt("TileState2", 2);
            {
                PlayerPrefs::Transaction merge;
                PlayerPrefs::SetInt("TileState1", 1);
                {
                    PlayerPrefs::Transaction inner;
                    PlayerPrefs::SetInt("TileImage2", 5);
                }
                PlayerPrefs::SetInt("HighestImageLevel", 5);
                PlayerPrefs::SetInt("TileState1", 1);  // twice in one transaction
                if (PlayerPrefs::GetInt("TileImage2", 0) != 5) _exit(5);  // reads see it at once
                if (!commitBeforeKill) raise(SIGKILL);
            }
            raise(SIGKILL);
            _exit(4);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);

        ASSERT_TRUE(PlayerPrefs::Open(dir_));
        EXPECT_EQ(PlayerPrefs::GetInt("TileState1", 0), commitBeforeKill ? 1 : 2);
        EXPECT_EQ(PlayerPrefs::GetInt("TileState2", 0), 2);
        EXPECT_EQ(PlayerPrefs::HasKey("TileImage2"), commitBeforeKill);
        EXPECT_EQ(PlayerPrefs::GetInt("HighestImageLevel", 1), commitBeforeKill ? 5 : 1);
        PlayerPrefs::Close();
    }
}

// The child sets a counter over and over, reporting each set that returned, with short pauses in
// which the background connection checkpoints and starts the log again; it is killed at a random
// moment. No reported set may be lost.
TEST_F(PlayerPrefsTest, KillAtRandomMomentLosesNoReturnedSet) {
    std::mt19937 rng(std::random_device{}());
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            PrefStore store(16 * 1024);  // a checkpoint every fifteen sets or so
            if (!store.open(dir_)) _exit(3);
            for (int i = store.getInt("Counter", 0) + 1;; ++i) {
                store.setInt("Counter", i);
                store.setString("Text", std::to_string(i));
                if (write(pipeFds[1], &i, sizeof i) != sizeof i) _exit(5);
                if (i % 50 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(3));
            }
        }
        close(pipeFds[1]);
        const int target = 100 + static_cast<int>(rng() % 2000);
        int last = 0, reported = 0, reads = 0;
        while (reads < target && read(pipeFds[0], &reported, sizeof reported) == sizeof reported) {
            last = reported;
            ++reads;
        }
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
        while (read(pipeFds[0], &reported, sizeof reported) == sizeof reported) last = reported;
        close(pipeFds[0]);
        ASSERT_GT(last, 0);

        PrefStore store;  // closed again before the next fork
        ASSERT_TRUE(store.open(dir_));
        const int counter = store.getInt("Counter", 0);
        const int text = std::stoi(store.getString("Text", "0"));
        // The child may have set once more after its last report.
        EXPECT_GE(counter, last);
        EXPECT_LE(counter, last + 1);
        EXPECT_GE(text, last);
        EXPECT_LE(text, counter);
        EXPECT_TRUE(damagedFiles().empty());
    }
}

TEST_F(PlayerPrefsTest, SetsNeverCheckpointButCheckpointAndCloseDo) {
    PrefStore store(0);  // no background checkpoints
    ASSERT_TRUE(store.open(dir_));
    const int writes = 2500;  // beyond SQLite's automatic threshold of 1000 pages
    for (int i = 0; i < writes; ++i) store.setInt("Counter", i);
    const std::uintmax_t pageSize = std::stoul(RawDb(db()).rows("PRAGMA page_size").at(0).at(0));
    // Every write is still in the log: nothing moved it into the file.
    EXPECT_GE(sizeOrZero(companion("-wal")), writes * pageSize);

    // checkpoint() moves the log into the file and begins a new log of one write that changes
    // nothing (its header is synced then, not by the next set).
    store.checkpoint();
    const std::uintmax_t walHeader = 32, frame = 24 + pageSize;
    EXPECT_EQ(sizeOrZero(companion("-wal")), walHeader + frame);
    EXPECT_EQ(store.getInt("Counter", -1), writes - 1);
    {
        // The file alone, without its log, holds every value.
        const fs::path alone = dir_ / "alone.db";
        fs::copy_file(db(), alone);
        RawDb raw(alone);
        EXPECT_EQ(raw.rows("SELECT value FROM prefs"), (Rows{{std::to_string(writes - 1)}}));
    }

    store.setString("After", "checkpoint");
    EXPECT_EQ(sizeOrZero(companion("-wal")), walHeader + 2 * frame);  // the log grows on
    store.close();
    EXPECT_FALSE(fs::exists(companion("-wal")));
    RawDb raw(db());
    EXPECT_EQ(raw.rows("SELECT key, value FROM prefs ORDER BY key"),
              (Rows{{"After", "checkpoint"}, {"Counter", std::to_string(writes - 1)}}));
}

// No timer wakes the disk: a log below its size is left alone however long the store idles; once
// it passes the size, the background connection checkpoints and starts the log again.
TEST_F(PlayerPrefsTest, BackgroundConnectionCheckpointsOnceTheLogPassesItsSize) {
    PrefStore store(64 * 1024);
    ASSERT_TRUE(store.open(dir_));
    for (int i = 0; i < 40; ++i) store.setInt("Counter", i);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(store.backgroundCheckpoints(), 0u);
    for (int i = 40; i < 200; ++i) store.setInt("Counter", i);
    store.setString("Coins", "50");
    const auto walAfterWrites = sizeOrZero(companion("-wal"));
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (store.backgroundRestarts() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_GT(store.backgroundCheckpoints(), 0u);
    ASSERT_GT(store.backgroundRestarts(), 0u);

    // The log was moved into the file and begun again, so new writes reuse it instead of
    // growing it.
    for (int i = 0; i < 20; ++i) store.setInt("Counter", 120 + i);
    EXPECT_EQ(sizeOrZero(companion("-wal")), walAfterWrites);
    {
        // The write that began the log again changed nothing.
        RawDb raw(db());
        EXPECT_EQ(raw.rows("PRAGMA user_version"), (Rows{{"0"}}));
        EXPECT_EQ(raw.rows("SELECT key, value FROM prefs ORDER BY key"),
                  (Rows{{"Coins", "50"}, {"Counter", "139"}}));
    }
    store.close();

    ASSERT_TRUE(store.open(dir_));
    EXPECT_EQ(store.getInt("Counter", -1), 139);
    EXPECT_EQ(store.size(), 2u);
}

TEST_F(PlayerPrefsTest, CleanStartKeepsALastGoodCopy) {
    ASSERT_TRUE(PlayerPrefs::Open(dir_));
    PlayerPrefs::SetInt("PlayerLevel", 2);
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(dir_));
    const fs::path backup = dir_ / "progress.db.backup";
    ASSERT_TRUE(fs::exists(backup));
    EXPECT_FALSE(fs::exists(dir_ / "progress.db.backup-new"));
    RawDb raw(backup);
    EXPECT_EQ(raw.rows("SELECT key, typeof(value), value FROM prefs"),
              (Rows{{"PlayerLevel", "integer", "2"}}));
}

// Files that are no sound preference store, each moved aside on open.
struct Damage {
    const char* name;
    std::string (*make)(const fs::path& file);
};

const Damage kDamages[] = {
    {"garbage bytes",
     [](const fs::path& file) {
         std::string bytes = garbage(10000, 7);
         writeFile(file, bytes);
         return bytes;
     }},
    {"a database header then garbage",
     [](const fs::path& file) {
         std::string bytes = std::string("SQLite format 3", 16) + garbage(8000, 8);
         writeFile(file, bytes);
         return bytes;
     }},
    {"a database of another shape",
     [](const fs::path& file) {
         {
             RawDb raw(file);
             raw.exec("CREATE TABLE prefs (a, b); INSERT INTO prefs VALUES (1, 2)");
         }
         return readFile(file);
     }},
    {"a database with a broken page",
     [](const fs::path& file) {
         {
             PrefStore store(0);
             EXPECT_TRUE(store.open(file.parent_path()));
             for (int i = 0; i < 3000; ++i)
                 store.setString("Key" + std::to_string(i), std::string(40, 'v'));
         }
         std::filesystem::remove(fs::path(file.string() + ".backup"));
         std::string bytes = readFile(file);
         const std::size_t pageSize =
             (static_cast<unsigned char>(bytes[16]) << 8) | static_cast<unsigned char>(bytes[17]);
         EXPECT_GT(bytes.size(), 6 * pageSize);
         for (std::size_t i = 3 * pageSize; i < 4 * pageSize; ++i) bytes[i] = '\x5a';
         writeFile(file, bytes);
         return bytes;
     }},
};

TEST_F(PlayerPrefsTest, DamagedFileIsMovedAsideAndANewStoreStarts) {
    for (const Damage& damage : kDamages) {
        SCOPED_TRACE(damage.name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        const std::string bytes = damage.make(db());
        writeFile(companion("-wal"), "not a log");
        writeFile(companion("-shm"), "not an index");

        engine::Log::Capture log;
        ASSERT_TRUE(PlayerPrefs::Open(dir_));
        EXPECT_TRUE(PlayerPrefs::IsOpen());
        auto damaged = damagedFiles();
        ASSERT_EQ(damaged.size(), 1u);
        EXPECT_EQ(readFile(damaged[0]), bytes);  // never deleted, never changed
        EXPECT_EQ(readFile(damaged[0].string() + "-wal"), "not a log");
        EXPECT_TRUE(fs::exists(damaged[0].string() + "-shm"));  // an index SQLite may rebuild
        EXPECT_TRUE(errorNames(log, db(), damaged[0]));

        // A new, empty store that works.
        EXPECT_FALSE(PlayerPrefs::HasKey("Key1"));
        EXPECT_FALSE(PlayerPrefs::HasKey("a"));
        PlayerPrefs::SetInt("Fresh", 1);
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(dir_));
        EXPECT_EQ(PlayerPrefs::GetInt("Fresh", 0), 1);
        EXPECT_EQ(damagedFiles().size(), 1u);
        PlayerPrefs::Close();
    }
}

TEST_F(PlayerPrefsTest, DamagedFileIsReplacedByTheLastGoodCopy) {
    ASSERT_TRUE(PlayerPrefs::Open(dir_));
    PlayerPrefs::SetInt("PlayerLevel", 5);
    PlayerPrefs::SetString("Coins", "777");
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(dir_));  // a clean start: the copy now holds both values
    PlayerPrefs::SetInt("AfterCopy", 1);
    PlayerPrefs::Close();

    const std::string bytes = garbage(6000, 3);
    writeFile(db(), bytes);
    engine::Log::Capture log;
    ASSERT_TRUE(PlayerPrefs::Open(dir_));
    auto damaged = damagedFiles();
    ASSERT_EQ(damaged.size(), 1u);
    EXPECT_EQ(readFile(damaged[0]), bytes);
    EXPECT_TRUE(errorNames(log, db(), damaged[0]));
    EXPECT_TRUE(log.contains("progress.db.backup"));

    EXPECT_EQ(PlayerPrefs::GetInt("PlayerLevel", 1), 5);
    EXPECT_EQ(PlayerPrefs::GetString("Coins"), "777");
    EXPECT_FALSE(PlayerPrefs::HasKey("AfterCopy"));  // set after the copy was taken
    EXPECT_TRUE(fs::exists(dir_ / "progress.db.backup"));
}

TEST_F(PlayerPrefsTest, DamagedFileAndDamagedCopyGiveANewStore) {
    const std::string bytes = garbage(5000, 1), backupBytes = garbage(5000, 2);
    writeFile(db(), bytes);
    writeFile(dir_ / "progress.db.backup", backupBytes);
    engine::Log::Capture log;
    ASSERT_TRUE(PlayerPrefs::Open(dir_));
    auto damaged = damagedFiles();
    ASSERT_EQ(damaged.size(), 1u);
    EXPECT_EQ(readFile(damaged[0]), bytes);
    auto damagedBackups = damagedFiles("progress.db.backup.damaged-");
    ASSERT_EQ(damagedBackups.size(), 1u);
    EXPECT_EQ(readFile(damagedBackups[0]), backupBytes);
    EXPECT_TRUE(errorNames(log, dir_ / "progress.db.backup", damagedBackups[0]));
    EXPECT_FALSE(PlayerPrefs::HasKey("PlayerLevel"));
    // The new store's clean start took a sound copy.
    RawDb raw(dir_ / "progress.db.backup");
    EXPECT_EQ(raw.rows("SELECT count(*) FROM prefs"), (Rows{{"0"}}));
}

TEST_F(PlayerPrefsTest, WithoutAnyFileTheStoreWorksInMemory) {
    writeFile(dir_ / "file", "a file where a folder should be");
    const fs::path unusable = dir_ / "file" / "tilewild";
    engine::Log::Capture log;
    EXPECT_FALSE(PlayerPrefs::Open(unusable));
    EXPECT_FALSE(PlayerPrefs::IsOpen());
    EXPECT_TRUE(errorNames(log, unusable, unusable));
    PlayerPrefs::SetInt("PlayerLevel", 3);
    PlayerPrefs::SetString("Coins", "12");
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerLevel", 1), 3);
    EXPECT_EQ(PlayerPrefs::GetString("Coins"), "12");
    PlayerPrefs::Checkpoint();  // nothing to do, no harm
    PlayerPrefs::Close();
    PlayerPrefs::Close();  // twice is fine
}

// A program's rules for a small store: "Count" and "Tile" + number are integers, "Money" is text
// of digits, "Note" any text; other keys are unknown.
std::optional<engine::PrefRule> testRule(std::string_view key) {
    using engine::PrefKind;
    if (key == "Count" || (key.starts_with("Tile") && key.size() > 4))
        return engine::PrefRule{PrefKind::Int};
    if (key == "Money")
        return engine::PrefRule{PrefKind::Text, [](std::string_view text) {
                                    return !text.empty() &&
                                           text.find_first_not_of("0123456789") == text.npos;
                                }};
    if (key == "Note") return engine::PrefRule{PrefKind::Text};
    return std::nullopt;
}

struct KnownValue {
    const char* name;
    const char* sqlValue;  // as the sqlite3 shell would write it
    const char* key;
    std::optional<int> asInt;  // what the store reads (an integer, or else a text)
    const char* asText;
    const char* fileType;  // the type the file holds once the store has opened it
};

const KnownValue kKnownValues[] = {
    {"an integer", "7", "Count", 7, "", "integer"},
    {"an integer as text", "'7'", "Count", 7, "", "integer"},
    {"a whole real number", "7.0", "Count", 7, "", "integer"},
    {"a negative integer", "-2147483648", "Tile3", INT_MIN, "", "integer"},
    {"money as text", "'5000'", "Money", std::nullopt, "5000", "text"},
    {"money as an integer", "5000", "Money", std::nullopt, "5000", "text"},
    {"money as a whole real number", "5000.0", "Money", std::nullopt, "5000", "text"},
    {"a note as an integer", "12", "Note", std::nullopt, "12", "text"},
};

// A value in another form than its key keeps reads as what it says, and the file gets it back in
// the form the store keeps.
TEST_F(PlayerPrefsTest, KnownKeysReadTheirValuesAsTheirKind) {
    for (const KnownValue& c : kKnownValues) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        {
            RawDb raw(db());
            raw.exec(
                "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) "
                "WITHOUT ROWID");
            raw.exec(std::string("INSERT INTO prefs VALUES ('") + c.key + "', " + c.sqlValue + ")");
        }
        PrefStore store(0);
        store.setSchema(testRule);
        ASSERT_TRUE(store.open(dir_));
        EXPECT_TRUE(damagedFiles().empty());
        if (c.asInt) {
            EXPECT_EQ(store.getInt(c.key, -1), *c.asInt);
        } else {
            EXPECT_EQ(store.getString(c.key, "missing"), c.asText);
        }
        EXPECT_EQ(RawDb(db()).rows("SELECT typeof(value) FROM prefs"), (Rows{{c.fileType}}));
    }
}

struct RefusedValue {
    const char* name;
    const char* sql;
    const char* shown;  // how the error shows the value
};

const RefusedValue kRefusedValues[] = {
    {"text where a number belongs", "('Count', 'seven')", "\"seven\""},
    {"a number past 32 bits", "('Tile12', 4294967296)", "4294967296"},
    {"a fraction", "('Count', 2.5)", "2.5"},
    {"bytes", "('Count', x'0102')", "\"\\x01\\x02\""},
    {"money with a zero byte", "('Money', CAST(x'3439383800' AS TEXT))", "\"4988\\x00\""},
    {"money its rule refuses", "('Money', '-12')", "\"-12\""},
    {"a note of bytes", "('Note', x'00')", "\"\\x00\""},
};

// A value that its key's rule refuses marks the whole file damaged, as garbage would: it is moved
// aside, the last good copy is used, and the error names the key and the value.
TEST_F(PlayerPrefsTest, AValueItsRuleRefusesMarksTheFileDamaged) {
    for (const RefusedValue& c : kRefusedValues) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        {
            PrefStore good(0);
            good.setSchema(testRule);
            ASSERT_TRUE(good.open(dir_));
            good.setString("Money", "750");
            good.setInt("Count", 3);
            good.setString("Unknown", "kept as found");
        }
        {
            PrefStore again(0);  // a clean start: the last good copy holds the values
            ASSERT_TRUE(again.open(dir_));
        }
        RawDb(db()).exec(std::string("INSERT OR REPLACE INTO prefs VALUES ") + c.sql);

        engine::Log::Capture log;
        PrefStore store(0);
        store.setSchema(testRule);
        ASSERT_TRUE(store.open(dir_));
        const auto damaged = damagedFiles();
        ASSERT_EQ(damaged.size(), 1u);
        EXPECT_TRUE(errorNames(log, db(), damaged[0]));
        EXPECT_TRUE(log.contains(c.shown)) << log.lines().front();
        EXPECT_EQ(store.getString("Money", ""), "750");
        EXPECT_EQ(store.getInt("Count", 0), 3);
        EXPECT_EQ(store.getString("Unknown", ""), "kept as found");
    }
}

// Without rules (or for keys without one) values are kept as found, damaged or not: the store
// knows nothing of the program's meaning.
TEST_F(PlayerPrefsTest, KeysWithoutARuleAreKeptAsFound) {
    {
        RawDb raw(db());
        raw.exec(
            "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
            "INSERT INTO prefs VALUES ('Money', CAST(x'3439383800' AS TEXT)), ('Other', 'x')");
    }
    PrefStore store(0);
    ASSERT_TRUE(store.open(dir_));
    EXPECT_EQ(store.getString("Money", ""), std::string("4988\0", 5));
    EXPECT_TRUE(damagedFiles().empty());
}

// One store per folder at a time: a second open, from this process or another, finds the folder
// in use and touches nothing; the lock goes with the store's close or its process's death.
TEST_F(PlayerPrefsTest, AFolderInUseIsNotOpenedTwice) {
    PrefStore first(0);
    ASSERT_TRUE(first.open(dir_));
    first.setInt("Count", 1);
    EXPECT_FALSE(first.inUse());

    PrefStore second(0);
    engine::Log::Capture log;
    EXPECT_FALSE(second.open(dir_));
    EXPECT_TRUE(second.inUse());
    EXPECT_FALSE(second.isOpen());
    EXPECT_NE(second.saveError().find(dir_.string()), std::string::npos) << second.saveError();
    EXPECT_TRUE(log.lines().empty()) << "the program tells the player, once";
    second.setInt("Count", 2);
    EXPECT_EQ(RawDb(db()).rows("SELECT value FROM prefs"), (Rows{{"1"}}));

    first.close();
    ASSERT_TRUE(second.open(dir_));
    EXPECT_FALSE(second.inUse());
    EXPECT_EQ(second.getInt("Count", 0), 1);
    second.close();

    // A process that holds the folder and dies leaves it free.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        PrefStore holder(0);
        if (!holder.open(dir_)) _exit(3);
        if (write(ready[1], "x", 1) != 1) _exit(4);
        pause();
        _exit(0);
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    EXPECT_FALSE(second.open(dir_));
    EXPECT_TRUE(second.inUse());
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    close(ready[0]);
    close(ready[1]);
    EXPECT_TRUE(second.open(dir_));
}

// Another program holds the file's write lock (the sqlite3 shell in a transaction): the sets wait
// for it a moment, then stay owed, and the later ones do not wait at all; once the lock is gone
// the owed values reach the file together.
TEST_F(PlayerPrefsTest, ALockHeldByAnotherProgramLeavesTheSetsOwed) {
    PrefStore store(0);
    ASSERT_TRUE(store.open(dir_));
    store.setInt("Count", 1);
    RawDb shell(db());
    shell.exec("BEGIN IMMEDIATE");

    store.setInt("Count", 2);
    EXPECT_EQ(store.saveError(), "another program is using " + db().string());
    EXPECT_TRUE(store.owesWrites());
    const auto before = std::chrono::steady_clock::now();
    store.setString("Note", "later");
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(150))
        << "no wait on a lock that has not let go";

    shell.exec("ROLLBACK");
    store.setInt("Tile1", 5);
    EXPECT_EQ(store.saveError(), "");
    EXPECT_FALSE(store.owesWrites());
    EXPECT_EQ(RawDb(db()).rows("SELECT key, value FROM prefs ORDER BY key"),
              (Rows{{"Count", "2"}, {"Note", "later"}, {"Tile1", "5"}}));
}

TEST_F(PlayerPrefsTest, DefaultDirectoryFollowsXdg) {
    auto saved = [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    const auto xdg = saved("XDG_DATA_HOME"), home = saved("HOME");

    setenv("XDG_DATA_HOME", "/data/xdg", 1);
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(PlayerPrefs::DefaultDirectory(), fs::path("/data/xdg/tilewild"));
    setenv("XDG_DATA_HOME", "", 1);
    EXPECT_EQ(PlayerPrefs::DefaultDirectory(), fs::path("/home/player/.local/share/tilewild"));
    setenv("XDG_DATA_HOME", "relative/path", 1);  // not absolute: ignored, as XDG says
    EXPECT_EQ(PlayerPrefs::DefaultDirectory(), fs::path("/home/player/.local/share/tilewild"));
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(PlayerPrefs::DefaultDirectory(), fs::path("/home/player/.local/share/tilewild"));

    auto restore = [](const char* name, const std::optional<std::string>& value) {
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    };
    restore("XDG_DATA_HOME", xdg);
    restore("HOME", home);
}

}  // namespace
