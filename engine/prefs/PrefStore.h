#pragma once
// PrefStore: one preference store, 32-bit integers and strings by key, kept in DIR/progress.db.
// PlayerPrefs forwards to a single instance; tests may make their own.
//
// Lifetime: open() loads every key into memory; reads are lookups in that map, and the reads of
// keys built from a prefix and a number allocate nothing. Every set updates the map and writes the
// row at once (one autocommit upsert in WAL mode, synchronous=NORMAL): once a set has returned the
// row is in the log file, so it survives a kill of the process. Sets never checkpoint; a
// background connection does it now and then (PASSIVE), checkpoint() and close() do it fully.
// Without an open file (never opened, closed, or nothing could be opened) the store works in
// memory only. One thread only: the thread that uses the store.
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

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PrefStore {
public:
    static constexpr const char* kFileName = "progress.db";
    // How often the background connection checkpoints while writes come in. Each checkpoint
    // syncs the disk twice, which on a phone's flash takes milliseconds and slows the writes that
    // run beside it; in five seconds the game writes a few hundred rows at most.
    static constexpr std::chrono::milliseconds kDefaultCheckpointInterval{5000};

    // `checkpointInterval` of zero: no background checkpoints (only checkpoint() and close()).
    explicit PrefStore(std::chrono::milliseconds checkpointInterval = kDefaultCheckpointInterval);
    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    // See PlayerPrefs::Open. Closes what was open first.
    bool open(const std::filesystem::path& dir);
    // Checkpoints, closes the file and forgets every key. Safe when nothing is open.
    void close();
    // True while a file is open (false in memory-only mode).
    bool isOpen() const { return db_ != nullptr; }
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
        bool saved = false;  // the row in the file holds this value
    };
    using Map = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;

    enum class Attempt { Opened, Damaged, Unavailable };

    Attempt attempt(std::string& why);
    int load();
    void closeDatabase();
    void checkpointFully(bool beginLog);
    void takeBackup();
    bool moveAside(const std::filesystem::path& path, const std::string& why,
                   std::filesystem::path& movedTo);
    void started();
    void save(Map::iterator it);
    void writePending();
    bool writeRow(Map::iterator it);
    const Entry* find(std::string_view key) const;
    Map::iterator slot(std::string_view key);

    std::chrono::milliseconds checkpointInterval_;
    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    Map values_;
    int depth_ = 0;                     // open begin() calls
    std::vector<std::string> pending_;  // keys set inside the open transaction, not yet written
    Checkpointer checkpointer_;
};

}  // namespace engine
