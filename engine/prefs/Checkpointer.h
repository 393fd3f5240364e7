#pragma once
// Checkpointer: a background thread with a connection of its own that moves the write-ahead log of
// the preference file into the database file once the log has passed a size, so the log does not
// grow without bound while the writer never checkpoints itself. It never runs on a timer: each
// checkpoint syncs the disk, and an idle game must not keep waking it.
//
// Two things keep the checkpoints from stalling a set. They wait for a pause in the writes (the
// disk syncs of a checkpoint slow down writes that run beside them), and after a checkpoint that
// moved the whole log while no set came, this connection starts the log again itself with a write
// that changes nothing: the first write of a new log syncs the log's header, and that sync should
// not fall on a set. That write holds the write lock only for microseconds: its header is synced
// right after the lock is released, so a set that comes meanwhile waits for no disk.
//
// A writer that never pauses long enough for a checkpoint to catch up would grow the log without
// bound; once the log holds kForceFrames, one RESTART checkpoint makes the writer wait for its
// syncs, once. The game's writes never come that densely for that long.
//
// Lifetime: start() after the writer's connection has put the file in WAL mode, stop() before the
// writer closes. The commit hook that start() puts on the writer is the only code run on the
// setting path: a clock read and a relaxed atomic store or two, and a wake-up of the thread once
// the log passes its size. PASSIVE checkpoints neither wait for nor block the
// writer, and this connection never waits for the writer (busy timeout 0) except in the forced
// checkpoint. An explicit checkpoint of the writer takes exclusion() so both never run at once.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <thread>

struct sqlite3;

namespace engine {

class Checkpointer {
public:
    // A pause in the writes this long lets a checkpoint start...
    static constexpr std::chrono::milliseconds kQuiet{2};
    // ...and a writer that never pauses gets its checkpoint after this long anyway, so the log
    // stays bounded.
    static constexpr std::chrono::milliseconds kMaxWaitForQuiet{5000};
    // Log frames (pages written) after which a checkpoint that could not catch up is forced.
    static constexpr int kForceFrames = 65536;

    Checkpointer() = default;
    ~Checkpointer() { stop(); }
    Checkpointer(const Checkpointer&) = delete;
    Checkpointer& operator=(const Checkpointer&) = delete;

    // Opens a second connection to `file`, starts the thread and hooks the commits of `writer`:
    // a checkpoint runs once the log holds `logFrames` pages. False (nothing started, no hook)
    // when the connection cannot be opened.
    bool start(const std::filesystem::path& file, sqlite3* writer, int logFrames);
    // Unhooks the writer, stops and joins the thread and closes its connection. Safe when not
    // started.
    void stop();
    bool running() const { return thread_.joinable(); }

    // After a checkpoint that moved the whole log: starts the log again with a write that
    // changes nothing, so the sync of the new log's header is paid now, not by the next set.
    // Does nothing (false) when another connection is writing.
    static bool beginNewLog(sqlite3* db);

    // Held by the background checkpoint while it runs; an explicit checkpoint takes it too.
    std::mutex& exclusion() { return exclusion_; }

    // Background checkpoints done, logs started again, checkpoints forced, and checkpoints that
    // failed, since start (for tests and benchmarks).
    std::uint64_t checkpoints() const { return checkpoints_.load(std::memory_order_relaxed); }
    std::uint64_t restarts() const { return restarts_.load(std::memory_order_relaxed); }
    std::uint64_t forced() const { return forced_.load(std::memory_order_relaxed); }
    std::uint64_t failures() const { return failures_.load(std::memory_order_relaxed); }

private:
    using Clock = std::chrono::steady_clock;

    // The writer's commit hook: notes the write and wakes the thread once the log is long.
    static int onCommit(void* self, sqlite3* db, const char* name, int logFrames);
    void noteWrite(int logFrames);
    void run();
    void checkpointOnce();
    void forceCheckpoint();
    void restartLog();

    sqlite3* db_ = nullptr;
    sqlite3* writer_ = nullptr;
    std::filesystem::path log_;  // the write-ahead log's file
    std::thread thread_;
    int logFrames_ = 0;
    std::mutex wakeMutex_;
    std::condition_variable wakeUp_;
    bool stopping_ = false;                 // guarded by wakeMutex_
    bool wanted_ = false;                   // guarded by wakeMutex_: the log passed its size
    std::atomic<bool> asked_{false};        // the writer has woken the thread for this log
    std::atomic<Clock::rep> lastWrite_{0};  // when the last one came, on the steady clock
    std::mutex exclusion_;
    std::atomic<std::uint64_t> checkpoints_{0};
    std::atomic<std::uint64_t> restarts_{0};
    std::atomic<std::uint64_t> forced_{0};
    std::atomic<std::uint64_t> failures_{0};
};

}  // namespace engine
