// Whole runs of the game on stores in bad shape: values damaged in the file, values out of their
// range, integers where text is kept, balances at the 64-bit limit, a folder another copy holds,
// and a read-only folder. Each run is the real executable on a folder of its own.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "RawStore.h"
#include "ScratchDisk.h"
#include "engine/prefs/PrefStore.h"

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

struct StoreRun : ::testing::Test {
    fs::path dir;
    fs::path scratch;  // where the output files go, apart from the data folder
    void SetUp() override {
        const std::string name = "tilewild-storerun-" + std::to_string(::getpid()) + "-" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name();
        scratch = fs::temp_directory_path() / name;
        fs::remove_all(scratch);
        fs::create_directories(scratch);
        dir = scratch / "data";
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(scratch); }

    fs::path db() const { return dir / "progress.db"; }

    // Runs the game headless on `dir` with the arguments; its exit status. A run that hangs is
    // killed after a minute, and fails.
    int run(const std::string& args) {
        const std::string command = "timeout -s KILL 60 " + std::string(TILEWILD_EXE) +
                                    " --headless --data-dir '" + dir.string() + "' " + args +
                                    " >'" + (scratch / "out.txt").string() + "' 2>'" +
                                    (scratch / "err.txt").string() + "'";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    int play(const std::string& script) {
        std::ofstream(scratch / "s.play") << script;
        return run("--play '" + (scratch / "s.play").string() + "'");
    }
    std::string out() { return readFile(scratch / "out.txt"); }
    std::string errors() { return readFile(scratch / "err.txt"); }
    std::vector<fs::path> damaged() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("progress.db.damaged-", 0) == 0 && !name.ends_with("-wal") &&
                !name.ends_with("-shm"))
                found.push_back(entry.path());
        }
        return found;
    }
};

constexpr const char* kTable =
    "PRAGMA page_size = 1024; PRAGMA journal_mode = DELETE;"
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;";

// A store as the game leaves it, in the middle of a game.
void writeGoodStore(const fs::path& file, const std::string& coins) {
    RawStore raw(file);
    raw.exec(kTable);
    // Coins first: its cell lies at the very end of the table's page, the last bytes of the file.
    raw.exec("INSERT INTO prefs VALUES ('Coins', '" + coins +
             "');"
             "INSERT INTO prefs VALUES ('Gems', '25'), ('HighestImageLevel', 3),"
             " ('PlayerLevel', 2), ('SceneLevel', 1), ('LastOnlineDate', '01/02/2025'),"
             " ('LastOnlineTime', '10:20:30'), ('Tile1', 1), ('TileObject1', 1),"
             " ('TileImage1', 3)");
}

struct ValueDamage {
    const char* name;
    const char* sql;    // run on the sound file; empty: the file is cut short by one byte
    const char* named;  // what the error line names
};

const ValueDamage kValueDamages[] = {
    {"cut short by one byte", "", "\"4988\\x00\""},
    {"a balance with a zero byte",
     "UPDATE prefs SET value = CAST(x'3439383800' AS TEXT) WHERE key = 'Coins'", "\"Coins\""},
    {"a level in words", "UPDATE prefs SET value = 'three' WHERE key = 'HighestImageLevel'",
     "\"HighestImageLevel\""},
    {"a tile past 32 bits", "UPDATE prefs SET value = 4294967296 WHERE key = 'TileObject1'",
     "\"TileObject1\""},
    {"a balance of bytes", "UPDATE prefs SET value = x'00ff' WHERE key = 'Gems'", "\"Gems\""},
    {"a balance with a fraction", "UPDATE prefs SET value = 25.5 WHERE key = 'Gems'", "\"Gems\""},
    {"a date of another form", "UPDATE prefs SET value = '2025-02-01' WHERE key = 'LastOnlineDate'",
     "\"LastOnlineDate\""},
};

// A file whose values cannot be what their keys hold is damaged though it passes SQLite's
// integrity check: it is kept aside as it was, and the last good copy is played.
TEST_F(StoreRun, AValueItsKeyCannotHoldMovesTheFileAsideAndTheLastGoodCopyIsPlayed) {
    for (const ValueDamage& damage : kValueDamages) {
        SCOPED_TRACE(damage.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        writeGoodStore(dir / "progress.db.backup", "7777");
        writeGoodStore(db(), "49880");
        if (*damage.sql) {
            RawStore(db()).exec(damage.sql);
        } else {
            fs::resize_file(db(), fs::file_size(db()) - 1);
            EXPECT_EQ(RawStore(db()).rows("PRAGMA integrity_check"), RawStore::Rows{{"ok"}});
        }
        const std::string bytes = readFile(db());

        ASSERT_EQ(play("frames 2\nexpect coins == 7777\nexpect gems == 25\nexpect highest == 3\n"),
                  0)
            << errors();
        const auto aside = damaged();
        ASSERT_EQ(aside.size(), 1u) << errors();
        EXPECT_EQ(readFile(aside[0]), bytes) << "kept as it was found";
        EXPECT_NE(errors().find(aside[0].string()), std::string::npos) << errors();
        EXPECT_NE(errors().find(damage.named), std::string::npos) << errors();
        EXPECT_EQ(RawStore(db()).value("Coins"), "7777");
    }
}

// The sqlite3 shell writes numbers as SQLite integers and texts as texts, whatever the key: both
// read as what they say, and the file goes back to the form the game keeps.
TEST_F(StoreRun, NumbersWrittenByHandReadAsNumbers) {
    writeGoodStore(db(), "1234");
    {
        RawStore raw(db());
        raw.exec("UPDATE prefs SET value = 5000 WHERE key = 'Coins'");
        raw.exec("UPDATE prefs SET value = '4' WHERE key = 'HighestImageLevel'");
        raw.exec("UPDATE prefs SET value = 40.0 WHERE key = 'Gems'");
    }
    ASSERT_EQ(play("frames 2\nexpect coins == 5000\nexpect highest == 4\nexpect gems == 40\n"), 0)
        << errors();
    EXPECT_TRUE(damaged().empty()) << errors();
    RawStore raw(db());
    EXPECT_EQ(raw.type("Coins"), "text");
    EXPECT_EQ(raw.value("Coins"), "5000");
    EXPECT_EQ(raw.type("HighestImageLevel"), "integer");
    EXPECT_EQ(raw.type("Gems"), "text");
}

struct OutOfRange {
    const char* key;
    const char* stored;
    const char* expect;  // a line of `expect`
};

const OutOfRange kOutOfRange[] = {
    {"HighestImageLevel", "2147483647", "highest == 1"},
    {"PlayerLevel", "-3", "playerLevel == 1"},
    {"PlayerCurrentLevelValue", "2147483647", "playerValue == 0"},
    {"SceneLevel", "99", "sceneLevel == 1"},
    {"Coins", "-50", "coins == 1000"},
    {"Gems", "-1", "gems == 10"},
    {"Increase_Tap_Coins_CurrentLevel", "2147483647", "upgradeCards.3.level == 1"},
    {"Purchase_Discount_CurrentLevel", "-2147483648", "upgradeCards.1.price == 10"},
    {"NumberOfPurchaseCoin1", "2147483647", "shopCards.1.price == 100"},
};

// Values out of their range (a start-up loop over 2^31 levels, a price over a level at the
// 32-bit limit) read as their defaults, each with an error naming the key and its text; the game
// starts at once and plays.
TEST_F(StoreRun, ValuesOutOfRangeReadAsTheirDefaults) {
    std::string script;
    for (const OutOfRange& c : kOutOfRange)
        script += std::string("set ") + c.key + " " + c.stored + "\n";
    script += "frames 2\n";
    for (const OutOfRange& c : kOutOfRange) script += std::string("expect ") + c.expect + "\n";
    ASSERT_EQ(play(script), 0) << errors() << out();
    for (const OutOfRange& c : kOutOfRange) {
        const std::string named = std::string("\"") + c.key + "\" holds \"" + c.stored + "\"";
        EXPECT_NE(errors().find(named), std::string::npos) << named << "\n" << errors();
    }
    // Restarted on what the run left: the same again, the file kept.
    ASSERT_EQ(play("frames 2\nexpect highest == 1\nexpect coins == 1000\n"), 0) << errors();
    EXPECT_TRUE(damaged().empty());
}

// Coins near the 64-bit limit plus what taps and pieces earn stay at the limit, never a debt.
TEST_F(StoreRun, ABalanceAtTheLimitStaysThere) {
    ASSERT_EQ(play("set Coins 9223372036854775707\nset Gems 9223372036854775800\n"
                   "frames 2\ntap\ntap\ntap\nwait 20\nstate\nexpect coins > 0\n"),
              0)
        << errors() << out();
    EXPECT_NE(out().find("\"coins\":9223372036854775807"), std::string::npos) << out();
    EXPECT_EQ(RawStore(db()).value("Coins"), "9223372036854775807");
}

// One copy of the game per data folder: a second one says so in one line and stops with status
// 2, leaving the folder to the first.
TEST_F(StoreRun, ASecondCopyOnAFolderInUseSaysSoAndExitsWithTwo) {
    engine::PrefStore first(0);
    ASSERT_TRUE(first.open(dir));
    first.setString("Coins", "321");

    EXPECT_EQ(run("--frames 3"), 2);
    const std::string said = errors();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("another copy"), std::string::npos) << said;
    EXPECT_NE(said.find(dir.string()), std::string::npos) << said;
    EXPECT_FALSE(first.hasKey("LastOnlineDate"));
    EXPECT_EQ(RawStore(db()).value("LastOnlineDate"), "") << "the second copy wrote nothing";

    first.close();
    ASSERT_EQ(play("frames 2\nexpect coins == 321\n"), 0) << errors();
}

// A folder that cannot be written still shows the progress it holds, and the player is told that
// it cannot be saved; the game plays on in memory.
TEST_F(StoreRun, AReadOnlyFolderShowsItsProgressAndSaysItCannotBeSaved) {
    ScratchDisk disk(scratch / "disk", "4m");
    SKIP_UNLESS_MOUNTED(disk);
    dir = disk.path();
    ASSERT_EQ(play("set Coins 4321\nset HighestImageLevel 5\nframes 2\n"), 0) << errors();
    ASSERT_TRUE(disk.readOnly(true));

    ASSERT_EQ(play("frames 2\nstate\nexpect coins == 4321\nexpect highest == 5\n"
                   "expect saveError != \"\"\ntap\nframes 2\n"),
              0)
        << errors() << out();
    const std::string reason = "\"saveError\":\"the folder " + dir.string() + " is read-only\"";
    EXPECT_NE(out().find(reason), std::string::npos) << out();

    ASSERT_TRUE(disk.readOnly(false));
    ASSERT_EQ(play("frames 2\nstate\n"), 0) << errors();
    EXPECT_NE(out().find("\"saveError\":\"\""), std::string::npos) << out();
}

}  // namespace
