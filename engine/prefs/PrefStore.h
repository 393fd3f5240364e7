#pragma once
// PrefStore: one preference store, 32-bit integers and strings by key, kept in DIR/progress.db.
// PlayerPrefs forwards to a single instance; tests may make their own.
//
// Lifetime: open() takes the folder's lock and loads every key into memory; reads are lookups in
// that map, and the reads of keys built from a prefix and a number allocate nothing. Every set
// updates the map and writes the row at once (one upsert in WAL mode, synchronous=NORMAL): once a
// set has returned the row is in the log file, so it survives a kill of the process. A write that
// fails (a full disk, a lock) leaves its values owed: they go with the next write, or with
// retryIfDue(), in one transaction, so the file only ever moves from one completed action to a
// later one. Sets never checkpoint; a background connection does it once the log passes a size,
// checkpoint() and close() do it fully. Without an open file (never opened, closed, or nothing
// could be opened) the store works in memory only. One thread only: the thread that uses it.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/prefs/Checkpointer.h"
#include "engine/prefs/FolderLock.h"
#include "engine/prefs/PrefSchema.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PrefStore {
public:
    static constexpr const char* kFileName = "progress.db";
    // The log is moved into the file once it holds this much. Each checkpoint syncs the disk a
    // few times; a set writes about a kilobyte, so an idle game that writes a few values a second
    // checkpoints every quarter of an hour or so, and the log stays small enough to replay at once.
    static constexpr std::size_t kDefaultCheckpointBytes = std::size_t{4} << 20;
    // How soon values that could not be written are tried again when no new set comes.
    static constexpr std::chrono::milliseconds kRetryInterval{2000};

    // `checkpointBytes` of zero: no background checkpoints (only checkpoint() and close()).
    explicit PrefStore(std::size_t checkpointBytes = kDefaultCheckpointBytes);
    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    // The rules of the program's keys, used by the next open().
    void setSchema(PrefSchema schema) { schema_ = std::move(schema); }
    // See PlayerPrefs::Open. Closes what was open first.
    bool open(const std::filesystem::path& dir);
    // Writes what is owed, checkpoints, closes the file, drops the lock and forgets every key.
    // Safe when nothing is open.
    void close();
    // True while a file is open (false in memory-only mode).
    bool isOpen() const { return db_ != nullptr; }
    // The last open() found the folder held by another process.
    bool inUse() const { return inUse_; }
    // Why progress is not reaching the file: the last write failed, or no file could be opened.
    // Empty while saving works.
    const std::string& saveError() const { return saveError_; }
    // Whether values wait for a write that failed.
    bool owesWrites() const { return failing_ && !pending_.empty(); }
    // Tries the owed values again once kRetryInterval has passed since the last try, and opening
    // the file again when it could not be opened for a reason that may pass (a full disk, a lock
    // another program held). Cheap when nothing is owed; call it as often as you like.
    void retryIfDue();
    // DIR/progress.db of the last open(), empty before.
    const std::filesystem::path& file() const { return file_; }

    int getInt(std::string_view key, int defaultValue) const;
    int getInt(std::string_view prefix, int number, int defaultValue) const;
    std::string getString(std::string_view key, std::string_view defaultValue) const;
    // The stored string, or null when the key is missing or holds an integer. Valid until the
    // next set or close.
    const std::string* findString(std::string_view key) const;
    bool hasKey(std::string_view key) const;
    bool hasKey(std::string_view prefix, int number) const;
    std::size_t size() const { return values_.size(); }

    void setInt(std::string_view key, int value);
    void setInt(std::string_view prefix, int number, int value);
    void setString(std::string_view key, std::string_view value);

    // Sets between begin() and commit() reach the file together or not at all: they update the
    // map at once and are written in one SQLite transaction at the outermost commit(). Pairs nest;
    // an inner pair joins the outer one. Outside a pair every set is its own transaction.
    void begin();
    void commit();
    bool inTransaction() const { return depth_ > 0; }

    // Moves the whole log into the database file, truncates it and begins it again (waits for
    // a background checkpoint that is running; syncs the disk). Off the frame only.
    void checkpoint();

    // Background checkpoints done, logs they started again, and checkpoints forced on a writer
    // that never paused, since open (tests, benchmarks).
    std::uint64_t backgroundCheckpoints() const { return checkpointer_.checkpoints(); }
    std::uint64_t backgroundRestarts() const { return checkpointer_.restarts(); }
    std::uint64_t backgroundForced() const { return checkpointer_.forced(); }

private:
    // Keys are short names ("TileObject7"): eight bytes at a time with a multiply and a rotate,
    // about three times faster than std::hash on them. The table's prime modulo spreads it.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept;
    };
    struct Entry {
        std::variant<int, std::string> value;
        bool saved = false;    // the row in the file holds this value
        bool pending = false;  // listed in pending_
    };
    using Map = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;
    // Elements of the map keep their address while the map grows; none is erased before close.
    using Row = Map::value_type;

    enum class Attempt { Opened, Damaged, Unavailable };

    bool openFile(const std::filesystem::path& dir);
    void reopen();
    Attempt attempt(std::string& why);
    Attempt load(sqlite3* db, std::string& why);
    void loadReadOnly();
    bool unavailable(const std::string& reason, const std::string& message);
    void closeDatabase();
    void checkpointFully(bool beginLog);
    void takeBackup();
    bool moveAside(const std::filesystem::path& path, const std::string& why,
                   std::filesystem::path& movedTo);
    void started();
    void save(Row& row);
    void writePending();
    int writeRow(const Row& row);
    void failed(int rc);
    std::string reasonOf(int rc) const;
    static int waitForLock(void* self, int attempts);
    const Entry* find(std::string_view key) const;
    Row& slot(std::string_view key);

    std::size_t checkpointBytes_;
    PrefSchema schema_;
    std::filesystem::path file_;
    FolderLock lock_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    Map values_;
    int depth_ = 0;              // open begin() calls
    std::vector<Row*> pending_;  // rows set but not yet in the file, each once
    bool inUse_ = false;
    bool failing_ = false;  // the last write failed; no waiting for locks until one succeeds
    int failure_ = 0;       // the SQLite code of the last attempt to open that failed
    bool reopen_ = false;   // no file could be opened, for a reason that may pass
    std::string saveError_;
    std::chrono::steady_clock::time_point nextRetry_{};
    Checkpointer checkpointer_;
};

}  // namespace engine
