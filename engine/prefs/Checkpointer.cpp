#include "engine/prefs/Checkpointer.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <string>

namespace engine {

bool Checkpointer::start(const std::filesystem::path& file, sqlite3* writer, int logFrames) {
    stop();
    // No CREATE: the writer has made the file; a missing file means something is wrong.
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db_);
        db_ = nullptr;
        return false;
    }
    // This connection never checkpoints on its own, never waits for a lock (busy timeout 0), and
    // its close leaves the log to the writer's connection.
    sqlite3_wal_autocheckpoint(db_, 0);
    sqlite3_busy_timeout(db_, 0);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    logFrames_ = logFrames > 0 ? logFrames : 1;
    log_ = file;
    log_ += "-wal";
    stopping_ = false;
    wanted_ = false;
    asked_.store(false, std::memory_order_relaxed);
    checkpoints_.store(0, std::memory_order_relaxed);
    restarts_.store(0, std::memory_order_relaxed);
    forced_.store(0, std::memory_order_relaxed);
    failures_.store(0, std::memory_order_relaxed);
    thread_ = std::thread(&Checkpointer::run, this);
    writer_ = writer;
    sqlite3_wal_hook(writer_, &Checkpointer::onCommit, this);
    return true;
}

void Checkpointer::stop() {
    if (writer_) {
        sqlite3_wal_hook(writer_, nullptr, nullptr);
        writer_ = nullptr;
    }
    if (thread_.joinable()) {
        {
            std::lock_guard lock(wakeMutex_);
            stopping_ = true;
        }
        wakeUp_.notify_one();
        thread_.join();
    }
    if (db_) {
        sqlite3_close(db_);
        db_ = nullptr;
    }
}

int Checkpointer::onCommit(void* self, sqlite3*, const char*, int logFrames) {
    static_cast<Checkpointer*>(self)->noteWrite(logFrames);
    return SQLITE_OK;
}

void Checkpointer::noteWrite(int logFrames) {
    lastWrite_.store(Clock::now().time_since_epoch().count(), std::memory_order_relaxed);
    if (logFrames < logFrames_) {
        asked_.store(false, std::memory_order_relaxed);  // a new log: ask again when it is long
        return;
    }
    if (asked_.exchange(true, std::memory_order_relaxed)) return;
    {
        std::lock_guard lock(wakeMutex_);
        wanted_ = true;
    }
    wakeUp_.notify_one();
}

void Checkpointer::run() {
    auto stopping = [this] { return stopping_; };
    std::unique_lock lock(wakeMutex_);
    for (;;) {
        wakeUp_.wait(lock, [this] { return stopping_ || wanted_; });
        if (stopping_) return;
        wanted_ = false;
        // Wait for a pause in the writes, at most kMaxWaitForQuiet.
        const auto deadline = Clock::now() + kMaxWaitForQuiet;
        for (;;) {
            const auto now = Clock::now();
            const auto last =
                Clock::time_point(Clock::duration(lastWrite_.load(std::memory_order_relaxed)));
            if (now - last >= kQuiet || now >= deadline) break;
            if (wakeUp_.wait_for(lock, kQuiet - (now - last), stopping)) return;
        }
        lock.unlock();
        checkpointOnce();
        // A log still long (writes went on meanwhile) is asked for again by the next commit.
        asked_.store(false, std::memory_order_relaxed);
        lock.lock();
    }
}

void Checkpointer::checkpointOnce() {
    std::lock_guard exclusive(exclusion_);
    int logFrames = 0, movedFrames = 0;
    int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames,
                                       &movedFrames);
    if (rc != SQLITE_OK) {
        failures_.fetch_add(1, std::memory_order_relaxed);
        return;
    }
    checkpoints_.fetch_add(1, std::memory_order_relaxed);
    // The whole log is in the file: start it again at once, before the writer's next set would
    // (and sync the new header itself). A set that came meanwhile and started it already leaves
    // this a harmless write appended to the new log.
    const bool caughtUp = movedFrames == logFrames;
    if (caughtUp && logFrames > 0)
        restartLog();
    else if (logFrames >= kForceFrames)
        forceCheckpoint();
}

void Checkpointer::forceCheckpoint() {
    // RESTART waits for the writer and holds it off while it moves the rest of the log; a short
    // busy timeout, as the writer holds its lock only for microseconds at a time.
    sqlite3_busy_timeout(db_, 250);
    int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_RESTART, nullptr, nullptr);
    sqlite3_busy_timeout(db_, 0);
    if (rc != SQLITE_OK) {
        failures_.fetch_add(1, std::memory_order_relaxed);
        return;
    }
    forced_.fetch_add(1, std::memory_order_relaxed);
    restartLog();
}

void Checkpointer::restartLog() {
    // The new log's header has to reach the disk before its frames overwrite the old log's. Synced
    // inside the write, as SQLite does it, the sync would hold the write lock, and a set that came
    // meanwhile would wait for the disk: so it is written unsynced and synced the moment the lock
    // is released, which leaves only those few milliseconds exposed to a power cut.
    sqlite3_exec(db_, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
    const bool begun = beginNewLog(db_);
    sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    if (!begun) return;
    const int fd = ::open(log_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::fdatasync(fd);
        ::close(fd);
    }
    restarts_.fetch_add(1, std::memory_order_relaxed);
}

bool Checkpointer::beginNewLog(sqlite3* db) {
    // Rewriting the version number the file already has changes nothing, yet it is the first
    // write of the new log, which pays for syncing the log's header here instead of in a set.
    // When the writer holds the lock, BEGIN fails at once and the writer starts the log itself.
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    sqlite3_stmt* stmt = nullptr;
    int version = 0;
    bool read = sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &stmt, nullptr) == SQLITE_OK &&
                sqlite3_step(stmt) == SQLITE_ROW;
    if (read) version = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    bool done = false;
    if (read) {
        const std::string set = "PRAGMA user_version = " + std::to_string(version);
        done = sqlite3_exec(db, set.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK &&
               sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    if (!done) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return done;
}

}  // namespace engine
