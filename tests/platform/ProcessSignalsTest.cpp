// The real executable under signals and without a display: SIGTERM and SIGINT end every mode as a
// quit (the stamps written, the store closed), and a window run with nowhere to draw says so.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Starts the built game as a child process and judges it from outside, by its exit status, its
// stderr and the store it leaves. A test calls start, then awaitStore if the signal should arrive
// in play, sends the signal, and calls finish before it reads the results. That order matters,
// because only after finish has the child stopped writing. Each test has its own directory, which
// holds the store, the error text and any play script.
class ProcessSignalsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("tilewild-signal-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Starts the game with the arguments and an environment of exactly `env`; stderr to a file.
    pid_t start(std::vector<std::string> args, const std::vector<std::string>& env) {
        args.insert(args.begin(), {TILEWILD_EXE, "--data-dir", dir.string()});
        const pid_t child = fork();
        if (child == 0) {
            // The redirected streams survive execve, so the game inherits them. Mode "w" empties
            // the file, so errors() shows the latest child only.
            std::freopen((dir / "err.txt").c_str(), "w", stderr);
            std::freopen("/dev/null", "w", stdout);
            // These arrays only point into args and copy, which must outlive the execve call; both
            // lists have to end in a null pointer.
            std::vector<char*> argv, envp;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            std::vector<std::string> copy = env;
            for (auto& e : copy) envp.push_back(e.data());
            envp.push_back(nullptr);
            execve(argv[0], argv.data(), envp.data());
            // Reached only if execve failed. _exit leaves without running the exit handlers copied
            // from the test process, and 127 matches no status a test expects.
            _exit(127);
        }
        return child;
    }
    // Waits up to `limit` for the child; its exit status, or -1 (killed) when it does not end.
    static int finish(pid_t child, std::chrono::seconds limit) {
        const auto until = std::chrono::steady_clock::now() + limit;
        int status = 0;
        // WNOHANG makes waitpid return 0 while the child still runs, so the limit can be checked
        // between polls.
        while (waitpid(child, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > until) {
                kill(child, SIGKILL);
                // Collects the killed child so that no zombie is left.
                waitpid(child, &status, 0);
                return -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // Death by a signal becomes 128 plus its number, so a game that let SIGTERM (15) kill it
        // gives 143 and cannot pass for a clean quit with 0.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    // Waits until the game has opened its store (the file exists), so the signal comes in play.
    void awaitStore() const {
        // Gives up after about 5 seconds without failing; the caller's later checks then show what
        // went wrong.
        for (int i = 0; i < 500 && !fs::exists(dir / "progress.db"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    std::string stamp() const {
        std::string value;
        sqlite3* db = nullptr;
        // Opened read-only, so a missing store is not created by looking for it and the stamp
        // comes back empty.
        if (sqlite3_open_v2((dir / "progress.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) ==
            SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db, "select value from prefs where key = 'LastOnlineTime'", -1, &st,
                               nullptr);
            if (st && sqlite3_step(st) == SQLITE_ROW)
                value = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            // The text was copied into value above because SQLite's pointer ends with the
            // statement, and the statement must be finalized before the close can succeed.
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return value;
    }
    std::string errors() const {
        std::ifstream in(dir / "err.txt");
        return {std::istreambuf_iterator<char>(in), {}};
    }

    fs::path dir;
};

}  // namespace

TEST_F(ProcessSignalsTest, TermAndInterruptQuitEveryMode) {
    // The stream is a temporary, so the script is flushed and closed before any child reads it.
    std::ofstream(dir / "long.play") << "wait 3600\n";
    // The child gets only these variables. The offscreen driver lets the window modes run without
    // a display, and leak checking is off so that a leak report cannot change the exit status in a
    // sanitizer build.
    const std::vector<std::string> offscreen{"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy",
                                             "ASAN_OPTIONS=detect_leaks=0"};
    struct Case {
        const char* mode;
        std::vector<std::string> args;
        int signal;
    };
    const Case cases[] = {
        {"headless", {"--headless"}, SIGTERM},
        {"headless", {"--headless"}, SIGINT},
        {"headless play", {"--headless", "--play", (dir / "long.play").string()}, SIGTERM},
        {"window", {}, SIGTERM},
        {"window", {}, SIGINT},
        {"window play", {"--play", (dir / "long.play").string()}, SIGINT},
    };
    for (const Case& c : cases) {
        // Without this, awaitStore would return on the previous case's file and stamp() could read
        // that case's stamp.
        fs::remove(dir / "progress.db");
        const pid_t child = start(c.args, offscreen);
        awaitStore();
        kill(child, c.signal);
        EXPECT_EQ(finish(child, std::chrono::seconds(20)), 0)
            << c.mode << " signal " << c.signal << ": " << errors();
        EXPECT_FALSE(stamp().empty()) << c.mode << ": the quit wrote no stamp";
    }
}

TEST_F(ProcessSignalsTest, AWindowWithNowhereToDrawExitsAtOnce) {
    // With only HOME set, the child sees no display variable and no SDL driver choice, even when
    // the tests run on a desktop.
    const pid_t child = start({}, {"HOME=" + dir.string()});
    EXPECT_EQ(finish(child, std::chrono::seconds(20)), 2);
    EXPECT_NE(errors().find("no display to draw on"), std::string::npos) << errors();
}
