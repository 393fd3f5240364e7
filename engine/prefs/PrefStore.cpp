#include "engine/prefs/PrefStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <climits>
#include <cstring>
#include <ctime>
#include <memory>
#include <system_error>
#include <thread>

#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs "
    "(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
    "ON CONFLICT (key) DO UPDATE SET value = excluded.value";
// Another connection holds the write lock: the background one for the moment of starting a new
// log, or another program (the sqlite3 shell). Short steps first, so a brief hold costs little;
// give up after about a second.
int waitForLock(void*, int attempts) {
    if (attempts < 20) {
        std::this_thread::yield();
    } else if (attempts < 220) {
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    } else if (attempts < 1200) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    } else {
        return 0;
    }
    return 1;
}

// A key built from a prefix and a number in a buffer on the stack; only an absurdly long prefix
// falls back to the heap.
class NumberedKey {
public:
    NumberedKey(std::string_view prefix, int number) {
        constexpr std::size_t kMaxDigits = 11;  // "-2147483648"
        char* begin = buffer_;
        std::size_t capacity = sizeof buffer_;
        if (prefix.size() > capacity - kMaxDigits) [[unlikely]] {
            capacity = prefix.size() + kMaxDigits;
            heap_ = std::make_unique<char[]>(capacity);
            begin = heap_.get();
        }
        std::memcpy(begin, prefix.data(), prefix.size());
        char* end = std::to_chars(begin + prefix.size(), begin + capacity, number).ptr;
        view_ = std::string_view(begin, static_cast<std::size_t>(end - begin));
    }
    std::string_view view() const { return view_; }

private:
    char buffer_[128];
    std::unique_ptr<char[]> heap_;
    std::string_view view_;
};

fs::path withSuffix(const fs::path& path, std::string_view suffix) {
    fs::path result = path;
    result += std::string(suffix);
    return result;
}

// The companions SQLite keeps beside a database file.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

void removeWithCompanions(const fs::path& path) {
    std::error_code ec;
    fs::remove(path, ec);
    for (const char* suffix : kCompanions) fs::remove(withSuffix(path, suffix), ec);
}

std::string utcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &tm);
    return text;
}

// Errors of the surroundings (locks, permissions, space, memory): the file may be sound, so it is
// left where it is. Everything else (not a database, corrupt, a table of another shape) is damage.
bool isEnvironmentError(int rc) {
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_FULL:
        case SQLITE_IOERR:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_READONLY:
        case SQLITE_AUTH:
        case SQLITE_INTERRUPT:
        case SQLITE_PROTOCOL:
            return true;
        default:
            return false;
    }
}

// Runs a statement that returns rows of one text column; collects up to `limit` of them.
int queryTexts(sqlite3* db, const char* sql, std::string& out, int limit) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    int rows = 0;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (rows++ >= limit) continue;
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        if (!out.empty()) out += "; ";
        out += text ? reinterpret_cast<const char*>(text) : "";
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

}  // namespace

PrefStore::PrefStore(std::chrono::milliseconds checkpointInterval)
    : checkpointInterval_(checkpointInterval) {}

PrefStore::~PrefStore() {
    close();
}

bool PrefStore::open(const fs::path& dir) {
    close();
    file_ = dir / kFileName;
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        Log::error("preferences: cannot create the folder " + dir.string() + " (" + ec.message() +
                   "); progress is kept in memory only");
        return false;
    }

    std::string why;
    Attempt result = attempt(why);
    if (result == Attempt::Opened) {
        started();
        return true;
    }
    if (result == Attempt::Unavailable) {
        Log::error("preferences: cannot open " + file_.string() + " (" + why +
                   "); progress is kept in memory only");
        return false;
    }

    fs::path movedTo;
    if (!moveAside(file_, why, movedTo)) return false;

    const fs::path backup = withSuffix(file_, ".backup");
    if (fs::exists(backup, ec)) {
        // Restore a copy and keep the backup itself until the copy has proved sound.
        fs::copy_file(backup, file_, ec);
        if (ec) {
            removeWithCompanions(file_);
            Log::error("preferences: cannot restore the last good copy " + backup.string() +
                       " to " + file_.string() + " (" + ec.message() +
                       "); progress is kept in memory only");
            return false;
        }
        result = attempt(why);
        if (result == Attempt::Opened) {
            Log::warning("preferences: started from the last good copy " + backup.string());
            started();
            return true;
        }
        removeWithCompanions(file_);
        if (result == Attempt::Unavailable) {
            Log::error("preferences: cannot open the last good copy " + backup.string() + " (" +
                       why + "); progress is kept in memory only");
            return false;
        }
        fs::path backupMovedTo;
        if (!moveAside(backup, why, backupMovedTo)) return false;
    }

    result = attempt(why);
    if (result == Attempt::Opened) {
        Log::warning("preferences: started a new store in " + file_.string());
        started();
        return true;
    }
    Log::error("preferences: cannot create " + file_.string() + " (" + why +
               "); progress is kept in memory only");
    return false;
}

PrefStore::Attempt PrefStore::attempt(std::string& why) {
    values_.clear();
    int rc =
        sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](int code) {
        why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        closeDatabase();
        return isEnvironmentError(code) ? Attempt::Unavailable : Attempt::Damaged;
    };
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_handler(db_, waitForLock, nullptr);
    // Until the file has proved sound, closing must not checkpoint its log into it or delete
    // the log: a damaged file is moved aside as it was found.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // The first read of the file: a file that is no database fails here.
    std::string report;
    rc = queryTexts(db_, "PRAGMA integrity_check", report, 3);
    if (rc != SQLITE_OK) return fail(rc);
    if (report != "ok") {
        why = "integrity check: " + report;
        closeDatabase();
        return Attempt::Damaged;
    }
    if (sqlite3_db_readonly(db_, "main") == 1) {
        why = "the file is read-only";
        closeDatabase();
        return Attempt::Unavailable;
    }

    // An existing table must have our shape (the upsert checks the columns and the key's
    // uniqueness) before anything is written to the file.
    std::string existing;
    rc = queryTexts(db_, "SELECT name FROM sqlite_schema WHERE name = 'prefs'", existing, 1);
    if (rc != SQLITE_OK) return fail(rc);
    if (!existing.empty()) {
        rc = sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
        if (rc != SQLITE_OK) return fail(rc);
        rc = load();
        if (rc != SQLITE_OK) {
            values_.clear();
            return fail(rc);
        }
    }

    // A new file gets small pages: a set writes one page to the log, so 1 KB pages make the
    // log grow a quarter as fast and a set a few microseconds quicker. (Only a file without
    // pages yet takes it; the pages are fixed once the log is on.)
    if (!upsert_) {
        rc = sqlite3_exec(db_, "PRAGMA page_size=1024", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(rc);
    }
    std::string mode;
    rc = queryTexts(db_, "PRAGMA journal_mode=WAL", mode, 1);
    if (rc != SQLITE_OK) return fail(rc);
    if (mode != "wal")
        Log::warning("preferences: " + file_.string() + " keeps no write-ahead log (journal mode " +
                     mode + "); sets are slower");
    rc = sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    // A set must never stall on a checkpoint: the background connection and checkpoint() do it.
    rc = sqlite3_wal_autocheckpoint(db_, 0);
    if (rc != SQLITE_OK) return fail(rc);
    if (!upsert_) {
        rc = sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(rc);
        rc = sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
        if (rc != SQLITE_OK) return fail(rc);
    }
    // Sound: the last close may move the log into the file and remove it, as usual.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return Attempt::Opened;
}

int PrefStore::load() {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    int skipped = 0;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        std::string key(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
        switch (sqlite3_column_type(stmt, 1)) {
            case SQLITE_INTEGER: {
                sqlite3_int64 v = sqlite3_column_int64(stmt, 1);
                if (v < INT_MIN || v > INT_MAX) {
                    ++skipped;
                    continue;
                }
                values_[std::move(key)] = Entry{static_cast<int>(v), true};
                break;
            }
            case SQLITE_TEXT: {
                const char* value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
                std::size_t size = static_cast<std::size_t>(sqlite3_column_bytes(stmt, 1));
                values_[std::move(key)] = Entry{std::string(value ? value : "", size), true};
                break;
            }
            default:  // real numbers and blobs are no preference of ours
                ++skipped;
                break;
        }
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return rc;
    if (skipped > 0)
        Log::warning("preferences: " + file_.string() + " holds " + std::to_string(skipped) +
                     " value(s) that are neither a 32-bit integer nor text; they read as missing");
    return SQLITE_OK;
}

void PrefStore::started() {
    takeBackup();
    if (checkpointInterval_.count() > 0 && !checkpointer_.start(file_, checkpointInterval_))
        Log::warning("preferences: no background checkpoints for " + file_.string() +
                     "; the log is moved into the file when the app leaves or quits");
}

void PrefStore::takeBackup() {
    const fs::path backup = withSuffix(file_, ".backup");
    const fs::path fresh = withSuffix(file_, ".backup-new");
    removeWithCompanions(fresh);
    sqlite3* copy = nullptr;
    bool ok = sqlite3_open_v2(fresh.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                              nullptr) == SQLITE_OK;
    if (ok) {
        // The copy is a new file that takes the backup's place only once it is whole: it needs no
        // rollback journal of its own, and the journal's syncs were most of the start's wait.
        // Its pages are still synced when the copy commits, before the rename.
        sqlite3_exec(copy, "PRAGMA journal_mode=OFF", nullptr, nullptr, nullptr);
        sqlite3_backup* job = sqlite3_backup_init(copy, "main", db_, "main");
        ok = job != nullptr;
        if (job) {
            ok = sqlite3_backup_step(job, -1) == SQLITE_DONE;
            ok = sqlite3_backup_finish(job) == SQLITE_OK && ok;
        }
    }
    std::string why = ok ? "" : (copy ? sqlite3_errmsg(copy) : "out of memory");
    sqlite3_close(copy);
    std::error_code ec;
    // The rename replaces the last good copy only by a complete one.
    if (ok) fs::rename(fresh, backup, ec);
    if (!ok || ec) {
        removeWithCompanions(fresh);
        Log::warning("preferences: cannot take the last good copy " + backup.string() + " (" +
                     (ok ? ec.message() : why) + ")");
    }
}

bool PrefStore::moveAside(const fs::path& path, const std::string& why, fs::path& movedTo) {
    const std::string stamp = utcStamp();
    std::error_code ec;
    movedTo = withSuffix(path, ".damaged-" + stamp);
    for (int n = 2; fs::exists(movedTo, ec); ++n)
        movedTo = withSuffix(path, ".damaged-" + stamp + "-" + std::to_string(n));
    fs::rename(path, movedTo, ec);
    if (ec) {
        Log::error("preferences: " + path.string() + " is damaged (" + why +
                   ") and cannot be moved to " + movedTo.string() + " (" + ec.message() +
                   "); progress is kept in memory only");
        return false;
    }
    // Its log goes with it: a new file must not replay an old log, and the moved file stays
    // readable with what its log held.
    for (const char* suffix : kCompanions) {
        const fs::path from = withSuffix(path, suffix);
        if (!fs::exists(from, ec)) continue;
        fs::rename(from, withSuffix(movedTo, suffix), ec);
        if (ec) {
            Log::error("preferences: " + path.string() + " is damaged (" + why + "); moved it to " +
                       movedTo.string() + " but cannot move " + from.string() + " (" +
                       ec.message() + "); progress is kept in memory only");
            return false;
        }
    }
    Log::error("preferences: " + path.string() + " is damaged (" + why + "); moved it to " +
               movedTo.string());
    return true;
}

void PrefStore::closeDatabase() {
    sqlite3_finalize(upsert_);
    upsert_ = nullptr;
    sqlite3_close(db_);
    db_ = nullptr;
}

void PrefStore::close() {
    depth_ = 0;
    writePending();
    checkpointer_.stop();
    if (db_) {
        checkpointFully(false);
        closeDatabase();
    }
    values_.clear();
}

void PrefStore::checkpoint() {
    checkpointFully(true);
}

void PrefStore::checkpointFully(bool beginLog) {
    if (!db_) return;
    std::lock_guard exclusive(checkpointer_.exclusion());
    int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        Log::warning("preferences: checkpoint of " + file_.string() + " incomplete (" +
                     sqlite3_errmsg(db_) + ")");
        return;
    }
    // Off the frame, so the next set does not sync the new log's header.
    if (beginLog) Checkpointer::beginNewLog(db_);
}

std::size_t PrefStore::KeyHash::operator()(std::string_view s) const noexcept {
    constexpr std::uint64_t kMix = 0x9E3779B97F4A7C15ull;
    auto load8 = [](const char* p) {
        std::uint64_t w;
        std::memcpy(&w, p, 8);
        return w;
    };
    auto load4 = [](const char* p) {
        std::uint32_t w;
        std::memcpy(&w, p, 4);
        return std::uint64_t{w};
    };
    auto step = [](std::uint64_t h, std::uint64_t w) { return (std::rotl(h, 5) ^ w) * kMix; };
    const char* p = s.data();
    std::size_t n = s.size();
    std::uint64_t h = (n + 1) * kMix;
    if (n >= 8) {
        for (; n > 8; p += 8, n -= 8) h = step(h, load8(p));
        h = step(h, load8(p + n - 8));  // the last eight bytes, overlapping the previous step
    } else if (n >= 4) {
        h = step(h, (load4(p) << 32) | load4(p + n - 4));
    } else if (n > 0) {
        auto byte = [&](std::size_t i) { return std::uint64_t{static_cast<unsigned char>(p[i])}; };
        h = step(h, byte(0) | byte(n / 2) << 8 | byte(n - 1) << 16);
    }
    return static_cast<std::size_t>(h ^ (h >> 32));
}

const PrefStore::Entry* PrefStore::find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

PrefStore::Map::iterator PrefStore::slot(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) it = values_.emplace(std::string(key), Entry{0, false}).first;
    return it;
}

int PrefStore::getInt(std::string_view key, int defaultValue) const {
    const Entry* e = find(key);
    const int* v = e ? std::get_if<int>(&e->value) : nullptr;
    return v ? *v : defaultValue;
}

int PrefStore::getInt(std::string_view prefix, int number, int defaultValue) const {
    return getInt(NumberedKey(prefix, number).view(), defaultValue);
}

const std::string* PrefStore::findString(std::string_view key) const {
    const Entry* e = find(key);
    return e ? std::get_if<std::string>(&e->value) : nullptr;
}

std::string PrefStore::getString(std::string_view key, std::string_view defaultValue) const {
    const std::string* v = findString(key);
    return v ? *v : std::string(defaultValue);
}

bool PrefStore::hasKey(std::string_view key) const {
    return find(key) != nullptr;
}

bool PrefStore::hasKey(std::string_view prefix, int number) const {
    return hasKey(NumberedKey(prefix, number).view());
}

void PrefStore::setInt(std::string_view key, int value) {
    auto it = slot(key);
    Entry& e = it->second;
    const int* old = std::get_if<int>(&e.value);
    if (e.saved && old && *old == value) return;  // the file holds it already
    e.value = value;
    save(it);
}

void PrefStore::setInt(std::string_view prefix, int number, int value) {
    setInt(NumberedKey(prefix, number).view(), value);
}

void PrefStore::setString(std::string_view key, std::string_view value) {
    auto it = slot(key);
    Entry& e = it->second;
    if (auto* old = std::get_if<std::string>(&e.value)) {
        if (e.saved && *old == value) return;
        old->assign(value);  // keeps its capacity
    } else {
        e.value.emplace<std::string>(value);
    }
    save(it);
}

void PrefStore::begin() {
    ++depth_;
}

void PrefStore::commit() {
    if (depth_ == 0) return;
    if (--depth_ == 0) writePending();
}

void PrefStore::save(Map::iterator it) {
    it->second.saved = false;
    if (!db_) return;
    if (depth_ > 0) {
        pending_.push_back(it->first);  // a key, not the iterator: a later insert may rehash
        return;
    }
    if (writeRow(it)) checkpointer_.noteWrite();
}

void PrefStore::writePending() {
    // Each key once, though it may have been set several times in the transaction.
    std::vector<Map::iterator> rows;
    for (const std::string& key : pending_) {
        auto it = values_.find(key);
        if (it != values_.end() && std::find(rows.begin(), rows.end(), it) == rows.end())
            rows.push_back(it);
    }
    pending_.clear();
    if (!db_ || rows.empty()) return;
    if (rows.size() == 1) {
        if (writeRow(rows.front())) checkpointer_.noteWrite();
        return;
    }
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        Log::error("preferences: cannot begin a transaction on " + file_.string() + " (" +
                   sqlite3_errmsg(db_) + "); its values are kept in memory");
        return;
    }
    bool written = true;
    for (Map::iterator it : rows) written = writeRow(it) && written;
    if (written && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
        checkpointer_.noteWrite();
        return;
    }
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    for (Map::iterator it : rows) it->second.saved = false;
    Log::error("preferences: cannot commit a transaction to " + file_.string() +
               "; its values are kept in memory");
}

bool PrefStore::writeRow(Map::iterator it) {
    Entry& e = it->second;
    const std::string& key = it->first;
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const int* v = std::get_if<int>(&e.value)) {
        sqlite3_bind_int(upsert_, 2, *v);
    } else {
        const std::string& s = std::get<std::string>(e.value);
        sqlite3_bind_text(upsert_, 2, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
    const int rc = sqlite3_step(upsert_);
    e.saved = rc == SQLITE_DONE;
    if (!e.saved)
        Log::error("preferences: cannot save \"" + key + "\" to " + file_.string() + " (" +
                   sqlite3_errmsg(db_) + "); it is kept in memory");
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    return e.saved;
}

}  // namespace engine
