// Whole runs of the game's executable on a data folder of their own: the command line, the
// stamps left behind, crashes, and a damaged store.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace fs = std::filesystem;

namespace {

// Each test gets a folder named after the process id and the test, so test processes running side
// by side never share a store. run() and play() start the game on that folder as a child process;
// errors() and store() then read what it left there, which makes them meaningful only after a run.
struct RunFixture : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("tilewild-run-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by an earlier process with the same id would otherwise hand its
        // progress.db to this test.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the game with the arguments; returns its exit status.
    int run(const std::string& args) {
        // The paths are quoted for the shell, while args goes in bare so that it can hold several
        // words. Each run overwrites err.txt, so errors() covers the latest run only.
        const std::string command =
            std::string(TILEWILD_EXE) + " --headless --data-dir '" + dir.string() + "' " + args +
            " >'" + (dir / "out.txt").string() + "' 2>'" + (dir / "err.txt").string() + "'";
        const int status = std::system(command.c_str());
        // std::system returns a wait status, not the exit code. A command that did not exit
        // normally gives -1, which none of the tests expects.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    int play(const std::string& script) {
        // The temporary stream is closed at the end of this statement, so the whole script is on
        // disk before the game opens it.
        std::ofstream(dir / "s.play") << script;
        return run("--play '" + (dir / "s.play").string() + "'");
    }
    std::string errors() {
        std::ifstream in(dir / "err.txt");
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::map<std::string, std::string> store() {
        std::map<std::string, std::string> keys;
        sqlite3* db = nullptr;
        // Read-only mode does not create a missing file: a run that left no store yields an empty
        // map.
        if (sqlite3_open_v2((dir / "progress.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) ==
            SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db, "select key, value from prefs", -1, &st, nullptr);
            // A failed prepare, for instance with no prefs table, leaves st null; the loop is then
            // skipped and finalizing null does nothing.
            while (st && sqlite3_step(st) == SQLITE_ROW)
                keys[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] =
                    reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
            sqlite3_finalize(st);
        }
        // This stands outside the if because SQLite usually hands back a handle even when opening
        // fails, and that handle must be closed too.
        sqlite3_close(db);
        return keys;
    }
};

}  // namespace

TEST_F(RunFixture, AShortRunLeavesTheStampsAndNoBalance) {
    ASSERT_EQ(run("--frames 3"), 0) << errors();
    auto keys = store();
    ASSERT_TRUE(keys.count("LastOnlineDate"));
    // Ten characters fit a date such as 21/12/2026, and eight fit a time such as 23:59:59.
    EXPECT_EQ(keys["LastOnlineDate"].size(), 10u);
    EXPECT_EQ(keys["LastOnlineTime"].size(), 8u);
    EXPECT_FALSE(keys.count("Coins"));
}

TEST_F(RunFixture, ACrashLeavesNoStampButLeavingTheAppFirstDoes) {
    ASSERT_EQ(play("frames 3\nkill\n"), 0) << errors();
    EXPECT_FALSE(store().count("LastOnlineDate"));
    // This run uses the same folder and also ends in kill, so the stamp can only come from the
    // pause.
    ASSERT_EQ(play("frames 3\npause\nresume\nframes 2\nkill\n"), 0) << errors();
    EXPECT_TRUE(store().count("LastOnlineDate"));
}

TEST_F(RunFixture, PresetsAreWrittenBeforeTheSceneAndExpectationsCheckTheState) {
    EXPECT_EQ(play("set Coins 5000\nset PlayerLevel 4\nframes 1\nexpect coins == 5000\nexpect "
                   "playerLevel == 4\n"),
              0)
        << errors();
    EXPECT_EQ(store()["Coins"], "5000");
    EXPECT_EQ(play("frames 1\nexpect coins == 1\n"), 1);
    EXPECT_NE(errors().find("line 2"), std::string::npos) << errors();
    EXPECT_NE(errors().find("5000"), std::string::npos)
        << "the actual value is shown: " << errors();
}

TEST_F(RunFixture, BadArgumentsAndBadLinesStopWithStatusTwo) {
    EXPECT_EQ(run("--frames x"), 2);
    EXPECT_NE(errors().find("--frames"), std::string::npos);
    EXPECT_EQ(run("--what"), 2);
    EXPECT_NE(errors().find("--what"), std::string::npos);
    // A line that cannot be understood gives status 2, which keeps a broken script apart from a
    // failed expectation, status 1.
    EXPECT_EQ(play("frames 1\njump 3\n"), 2);
    EXPECT_NE(errors().find(":2:"), std::string::npos) << errors();
    EXPECT_NE(errors().find("jump 3"), std::string::npos) << errors();
    EXPECT_EQ(play("frames 1\nset Coins 3\n"), 2) << "set belongs before the scene loads";
}

TEST_F(RunFixture, AGarbageStoreIsMovedAsideAndTheGameRuns) {
    std::ofstream(dir / "progress.db") << "this is not a database, just some bytes the disk kept";
    ASSERT_EQ(run("--frames 3"), 0) << errors();
    bool keptAside = false;
    // rfind with start position 0 is a prefix test; the rest of the name after the dash is left
    // open.
    for (const auto& entry : fs::directory_iterator(dir))
        keptAside |= entry.path().filename().string().rfind("progress.db.damaged-", 0) == 0;
    EXPECT_TRUE(keptAside);
    EXPECT_NE(errors().find("progress.db.damaged-"), std::string::npos) << errors();
    EXPECT_TRUE(store().count("LastOnlineDate"));
}
