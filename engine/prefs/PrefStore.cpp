#include "engine/prefs/PrefStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <optional>
#include <system_error>
#include <thread>

#include <unistd.h>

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

// A value as it can be shown in a message: printable bytes as they are, others escaped, so a
// damaged text with a zero byte in it reads as "4988\x00".
std::string shown(std::string_view bytes) {
    constexpr std::size_t kMax = 64;
    std::string out = "\"";
    for (std::size_t i = 0; i < bytes.size() && i < kMax; ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            out += escaped;
        }
    }
    if (bytes.size() > kMax) out += "...";
    return out + "\"";
}

std::string shownColumn(sqlite3_stmt* stmt, int column) {
    switch (sqlite3_column_type(stmt, column)) {
        case SQLITE_INTEGER:
            return std::to_string(sqlite3_column_int64(stmt, column));
        case SQLITE_FLOAT:
            return std::to_string(sqlite3_column_double(stmt, column));
        case SQLITE_NULL:
            return "NULL";
        default: {
            const void* data = sqlite3_column_blob(stmt, column);
            const auto size = static_cast<std::size_t>(sqlite3_column_bytes(stmt, column));
            return shown(std::string_view(static_cast<const char*>(data), data ? size : 0));
        }
    }
}

std::optional<int> wholeInt(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// A real number that is a whole one, as SQLite's shell may leave after arithmetic on a value.
std::optional<std::int64_t> wholeReal(double value) {
    constexpr double kExact = 9007199254740992.0;  // 2^53: every whole double below is exact
    if (!(value > -kExact && value < kExact) ||
        value != static_cast<double>(static_cast<std::int64_t>(value)))
        return std::nullopt;
    return static_cast<std::int64_t>(value);
}

// A value read by its key's rule; nothing when it cannot be read as the rule's kind. `exact`
// tells whether the file holds it in the form the store writes (else it is written back so).
std::optional<std::variant<int, std::string>> readByRule(const PrefRule& rule, sqlite3_stmt* stmt,
                                                         int column, bool& exact) {
    const int type = sqlite3_column_type(stmt, column);
    exact = rule.kind == PrefKind::Int ? type == SQLITE_INTEGER : type == SQLITE_TEXT;
    std::optional<std::int64_t> number;
    std::optional<std::string> text;
    if (type == SQLITE_INTEGER) {
        number = sqlite3_column_int64(stmt, column);
    } else if (type == SQLITE_FLOAT) {
        number = wholeReal(sqlite3_column_double(stmt, column));
    } else if (type == SQLITE_TEXT) {
        const char* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
        text.emplace(bytes ? bytes : "",
                     static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)));
    }
    if (rule.kind == PrefKind::Int) {
        if (text) {
            const auto parsed = wholeInt(*text);
            if (parsed) number = *parsed;
        }
        if (!number || *number < INT_MIN || *number > INT_MAX) return std::nullopt;
        return static_cast<int>(*number);
    }
    if (!text && number) text = std::to_string(*number);
    if (!text || (rule.accepts && !rule.accepts(*text))) return std::nullopt;
    return std::move(*text);
}

// A path as an SQLite URI, for the read-only ways of opening.
std::string fileUri(const fs::path& path, const char* query) {
    std::string uri = "file:";
    for (const char c : path.string()) {
        if (c == '%' || c == '?' || c == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    return uri + "?" + query;
}

bool folderIsReadOnly(const fs::path& dir) {
    return ::access(dir.c_str(), W_OK) != 0 && (errno == EROFS || errno == EACCES);
}

}  // namespace

PrefStore::PrefStore(std::size_t checkpointBytes) : checkpointBytes_(checkpointBytes) {}

PrefStore::~PrefStore() {
    close();
}

bool PrefStore::open(const fs::path& dir) {
    close();
    file_ = dir / kFileName;
    inUse_ = false;
    failing_ = false;
    saveError_.clear();
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec)
        return unavailable("cannot create the folder " + dir.string() + " (" + ec.message() + ")",
                           "cannot create the folder " + dir.string() + " (" + ec.message() + ")");
    std::string why;
    switch (lock_.acquire(withSuffix(file_, ".lock"), why)) {
        case FolderLock::Result::InUse:
            // The program tells the player; a log line would only say it twice.
            inUse_ = true;
            saveError_ = "another copy of the game is using " + dir.string();
            return false;
        case FolderLock::Result::NoLock:
            // A folder that cannot take the lock file cannot take the store either: opening
            // it tells why, and shows what it holds.
            Log::warning("preferences: cannot lock " + dir.string() + " (" + why + ")");
            break;
        case FolderLock::Result::Held:
            break;
    }
    if (openFile(dir)) return true;
    lock_.release();
    // A disk that was full, or a lock another program held, may let go later: opening is tried
    // again now and then, and what was played meanwhile is written then.
    const int code = failure_ & 0xff;
    reopen_ = !folderIsReadOnly(dir) && (code == SQLITE_FULL || code == SQLITE_BUSY ||
                                         code == SQLITE_LOCKED || code == SQLITE_IOERR);
    nextRetry_ = std::chrono::steady_clock::now() + kRetryInterval;
    return false;
}

void PrefStore::reopen() {
    nextRetry_ = std::chrono::steady_clock::now() + kRetryInterval;
    std::string why;
    if (lock_.acquire(withSuffix(file_, ".lock"), why) != FolderLock::Result::Held) return;
    Map playing = std::move(values_);
    values_.clear();
    if (attempt(why) != Attempt::Opened) {
        values_ = std::move(playing);
        lock_.release();
        return;
    }
    // What the game holds is newer than the file: all of it goes in, in one transaction.
    for (auto& [key, entry] : playing) {
        Row& row = slot(key);
        row.second.value = std::move(entry.value);
        row.second.saved = false;
        if (!row.second.pending) {
            row.second.pending = true;
            pending_.push_back(&row);
        }
    }
    reopen_ = false;
    saveError_.clear();
    Log::info("preferences: opened " + file_.string() + " at last; progress is saved again");
    started();
}

bool PrefStore::unavailable(const std::string& reason, const std::string& message) {
    saveError_ = reason;
    Log::error("preferences: " + message + "; progress is kept in memory only");
    return false;
}

bool PrefStore::openFile(const fs::path& dir) {
    std::string why;
    Attempt result = attempt(why);
    if (result == Attempt::Opened) {
        started();
        return true;
    }
    if (result == Attempt::Unavailable) {
        // Progress that cannot be written can still be shown.
        loadReadOnly();
        const std::string reason = folderIsReadOnly(dir)
                                       ? "the folder " + dir.string() + " is read-only"
                                       : reasonOf(failure_);
        return unavailable(reason, "cannot open " + file_.string() + " (" + why + ")");
    }

    fs::path movedTo;
    if (!moveAside(file_, why, movedTo)) return false;

    std::error_code ec;
    const fs::path backup = withSuffix(file_, ".backup");
    if (fs::exists(backup, ec)) {
        // Restore a copy and keep the backup itself until the copy has proved sound.
        fs::copy_file(backup, file_, ec);
        if (ec) {
            removeWithCompanions(file_);
            return unavailable("cannot restore " + backup.string() + " (" + ec.message() + ")",
                               "cannot restore the last good copy " + backup.string() + " to " +
                                   file_.string() + " (" + ec.message() + ")");
        }
        result = attempt(why);
        if (result == Attempt::Opened) {
            Log::warning("preferences: started from the last good copy " + backup.string());
            started();
            return true;
        }
        removeWithCompanions(file_);
        if (result == Attempt::Unavailable)
            return unavailable(reasonOf(failure_), "cannot open the last good copy " +
                                                       backup.string() + " (" + why + ")");
        fs::path backupMovedTo;
        if (!moveAside(backup, why, backupMovedTo)) return false;
    }

    result = attempt(why);
    if (result == Attempt::Opened) {
        Log::warning("preferences: started a new store in " + file_.string());
        started();
        return true;
    }
    return unavailable(reasonOf(failure_), "cannot create " + file_.string() + " (" + why + ")");
}

PrefStore::Attempt PrefStore::attempt(std::string& why) {
    values_.clear();
    pending_.clear();
    int rc =
        sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](int code) {
        why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        failure_ = code;
        values_.clear();
        pending_.clear();
        closeDatabase();
        return isEnvironmentError(code) ? Attempt::Unavailable : Attempt::Damaged;
    };
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_handler(db_, &PrefStore::waitForLock, this);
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
        failure_ = SQLITE_READONLY;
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
        const Attempt loaded = load(db_, why);
        if (loaded == Attempt::Damaged) {
            values_.clear();
            pending_.clear();
            closeDatabase();
            return loaded;
        }
        if (loaded != Attempt::Opened) return fail(sqlite3_errcode(db_));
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

PrefStore::Attempt PrefStore::load(sqlite3* db, std::string& why) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &stmt, nullptr) != SQLITE_OK)
        return Attempt::Unavailable;
    int skipped = 0, rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        std::string key(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
        const std::optional<PrefRule> rule = schema_ ? schema_(key) : std::nullopt;
        if (rule) {
            bool exact = true;
            auto value = readByRule(*rule, stmt, 1, exact);
            if (!value) {
                why = "the value of \"" + key + "\" cannot be read: " + shownColumn(stmt, 1);
                sqlite3_finalize(stmt);
                return Attempt::Damaged;
            }
            Row& row =
                *values_.insert_or_assign(std::move(key), Entry{std::move(*value), exact}).first;
            // A value in another form (a number where text is kept) is written back as kept.
            if (!exact && !row.second.pending) {
                row.second.pending = true;
                pending_.push_back(&row);
            }
            continue;
        }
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
    if (rc != SQLITE_DONE) return isEnvironmentError(rc) ? Attempt::Unavailable : Attempt::Damaged;
    if (skipped > 0)
        Log::warning("preferences: " + file_.string() + " holds " + std::to_string(skipped) +
                     " value(s) that are neither a 32-bit integer nor text; they read as missing");
    return Attempt::Opened;
}

void PrefStore::loadReadOnly() {
    // A log with its index beside it is read as usual; without them (a clean close leaves none)
    // the file alone is all there is, read as immutable.
    for (const char* query : {"mode=ro", "immutable=1"}) {
        sqlite3* db = nullptr;
        const std::string uri = fileUri(file_, query);
        std::string why;
        bool loaded = false;
        if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
            SQLITE_OK)
            loaded = load(db, why) == Attempt::Opened;
        sqlite3_close(db);
        if (!loaded) {
            values_.clear();
            continue;
        }
        for (Row* row : pending_) row->second.pending = false;  // there is no file to write
        pending_.clear();
        return;
    }
}

void PrefStore::started() {
    takeBackup();
    writePending();  // values read in another form than the store keeps
    if (checkpointBytes_ == 0) return;
    std::string pageText;
    queryTexts(db_, "PRAGMA page_size", pageText, 1);
    const std::size_t pageSize = pageText.empty() ? 4096 : std::stoul(pageText);
    const std::size_t frameBytes = pageSize + 24;  // each page in the log has a header
    const int frames = static_cast<int>(std::min<std::size_t>(
        std::max<std::size_t>(checkpointBytes_ / frameBytes, 1), Checkpointer::kForceFrames));
    if (!checkpointer_.start(file_, db_, frames))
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
    if (ec)
        return unavailable(path.string() + " is damaged and cannot be moved aside",
                           path.string() + " is damaged (" + why + ") and cannot be moved to " +
                               movedTo.string() + " (" + ec.message() + ")");
    // Its log goes with it: a new file must not replay an old log, and the moved file stays
    // readable with what its log held.
    for (const char* suffix : kCompanions) {
        const fs::path from = withSuffix(path, suffix);
        if (!fs::exists(from, ec)) continue;
        fs::rename(from, withSuffix(movedTo, suffix), ec);
        if (ec)
            return unavailable(path.string() + " is damaged and cannot be moved aside",
                               path.string() + " is damaged (" + why + "); moved it to " +
                                   movedTo.string() + " but cannot move " + from.string() + " (" +
                                   ec.message() + ")");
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
    lock_.release();
    values_.clear();
    pending_.clear();
    failing_ = false;
    reopen_ = false;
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

PrefStore::Row& PrefStore::slot(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) it = values_.emplace(std::string(key), Entry{0}).first;
    return *it;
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
    Row& row = slot(key);
    Entry& e = row.second;
    const int* old = std::get_if<int>(&e.value);
    if (e.saved && old && *old == value) return;  // the file holds it already
    e.value = value;
    save(row);
}

void PrefStore::setInt(std::string_view prefix, int number, int value) {
    setInt(NumberedKey(prefix, number).view(), value);
}

void PrefStore::setString(std::string_view key, std::string_view value) {
    Row& row = slot(key);
    Entry& e = row.second;
    if (auto* old = std::get_if<std::string>(&e.value)) {
        if (e.saved && *old == value) return;
        old->assign(value);  // keeps its capacity
    } else {
        e.value.emplace<std::string>(value);
    }
    save(row);
}

void PrefStore::begin() {
    ++depth_;
}

void PrefStore::commit() {
    if (depth_ == 0) return;
    if (--depth_ == 0) writePending();
}

void PrefStore::save(Row& row) {
    row.second.saved = false;
    if (!db_) return;
    if (!row.second.pending) {
        row.second.pending = true;
        pending_.push_back(&row);
    }
    if (depth_ == 0) writePending();
}

void PrefStore::retryIfDue() {
    if (depth_ > 0 || !(reopen_ || (failing_ && !pending_.empty()))) return;
    if (std::chrono::steady_clock::now() < nextRetry_) return;
    if (reopen_)
        reopen();
    else
        writePending();
}

void PrefStore::writePending() {
    if (!db_ || pending_.empty()) return;
    int rc = SQLITE_OK;
    if (pending_.size() == 1) {
        rc = writeRow(*pending_.front());
    } else {
        // Values owed by writes that failed go with this one: all of them, or none.
        rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (std::size_t i = 0; rc == SQLITE_OK && i < pending_.size(); ++i)
            rc = writeRow(*pending_[i]);
        if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK && !sqlite3_get_autocommit(db_))
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK) {
        failed(rc);
        return;
    }
    for (Row* row : pending_) {
        row->second.saved = true;
        row->second.pending = false;
    }
    pending_.clear();
    if (failing_) {
        failing_ = false;
        saveError_.clear();
        Log::info("preferences: saving to " + file_.string() + " works again");
    }
}

int PrefStore::writeRow(const Row& row) {
    const auto& [key, e] = row;
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const int* v = std::get_if<int>(&e.value)) {
        sqlite3_bind_int(upsert_, 2, *v);
    } else {
        const std::string& s = std::get<std::string>(e.value);
        sqlite3_bind_text(upsert_, 2, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
    const int rc = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

void PrefStore::failed(int rc) {
    const std::string reason = reasonOf(rc);
    nextRetry_ = std::chrono::steady_clock::now() + kRetryInterval;
    // Once a reason, not at every set that meets it.
    if (!failing_ || reason != saveError_)
        Log::error("preferences: cannot save to " + file_.string() + " (" + sqlite3_errstr(rc) +
                   "); " + std::to_string(pending_.size()) +
                   " value(s) are kept in memory and tried again");
    failing_ = true;
    saveError_ = reason;
}

std::string PrefStore::reasonOf(int rc) const {
    switch (rc & 0xff) {
        case SQLITE_FULL:
            return "the disk is full";
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return "another program is using " + file_.string();
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_CANTOPEN:
            return file_.string() + " cannot be written";
        case SQLITE_NOMEM:
            return "out of memory";
        default:
            return std::string("the disk cannot be written (") + sqlite3_errstr(rc) + ")";
    }
}

// Another connection holds the write lock: the background one for the moment of starting a new
// log, or another program (the sqlite3 shell). Short steps first, so a brief hold costs little;
// give up after about a quarter of a second, and at once while writes are failing anyway, so a
// frame never waits on a lock that has not let go.
int PrefStore::waitForLock(void* self, int attempts) {
    if (static_cast<const PrefStore*>(self)->failing_) return 0;
    if (attempts < 20) {
        std::this_thread::yield();
    } else if (attempts < 220) {
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    } else if (attempts < 470) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    } else {
        return 0;
    }
    return 1;
}

}  // namespace engine
