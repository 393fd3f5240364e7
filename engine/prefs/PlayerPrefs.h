#pragma once
// PlayerPrefs: the preference store, 32-bit integers and strings by key, kept in SQLite.
//
// Lifetime: one store is open at a time (Open ... Close); the app opens it before the scene loads
// and closes it after the quit handlers have run. Reads are in-memory lookups; every set is written
// to DIR/progress.db at once, so a value whose set has returned survives a crash of the process.
// A set that cannot be written stays owed and goes with the next one (or RetryOwed), whole.
// A get of a key holding the other kind returns the default. Main thread only.
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/prefs/PrefSchema.h"

namespace engine {

class PlayerPrefs {
public:
    // The program's keys and what they hold, for the next Open: a file holding a value that its
    // key's rule refuses is damaged.
    static void SetSchema(PrefSchema schema);
    // Opens DIR/progress.db (creating DIR), locking the folder and loading every key into memory.
    // A file that cannot be opened, fails its integrity check or holds a value its key's rule
    // refuses is moved aside, never deleted, and the last good copy (taken at each clean start)
    // or a new store is used. Returns false when no store could be opened for writing: another
    // copy of the program holds the folder (InUse: nothing is logged, the program tells), or the
    // folder cannot be written (an error is logged); SaveError() says why, and the store works in
    // memory (with what the file holds, when it can be read).
    static bool Open(const std::filesystem::path& dir);
    // The last Open found the folder held by another running copy.
    static bool InUse();
    // Why progress is not reaching the file ("the disk is full"), empty while saving works.
    static const std::string& SaveError();
    // Tries the values owed by failed writes again, when a retry is due (every few seconds while
    // writes fail). Cheap otherwise; call it every frame.
    static void RetryOwed();
    // Checkpoints the log into the file and closes it. Safe to call when nothing is open.
    static void Close();
    static bool IsOpen();
    // The folder of the open store (DIR), where other files of the player's may be kept beside
    // it; empty while none is open.
    static std::filesystem::path Directory();

    static int GetInt(std::string_view key, int defaultValue = 0);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static bool HasKey(std::string_view key);
    static void SetInt(std::string_view key, int value);
    static void SetString(std::string_view key, std::string_view value);

    // Keys built from a prefix and a number ("TileObject" and 7 make "TileObject7"), without
    // allocating.
    static int GetInt(std::string_view prefix, int number, int defaultValue);
    static bool HasKey(std::string_view prefix, int number);
    static void SetInt(std::string_view prefix, int number, int value);

    // Sets between BeginTransaction and CommitTransaction reach the file together or not at all
    // (one player action, one transaction); pairs nest. Prefer the Transaction guard below.
    static void BeginTransaction();
    static void CommitTransaction();

    // Makes the sets of its scope one transaction, committed when it goes out of scope.
    class Transaction {
    public:
        Transaction() { BeginTransaction(); }
        ~Transaction() { CommitTransaction(); }
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
    };

    // Moves the write-ahead log into the database file; called off the frame (when the app goes
    // to the background, and at close). Sets never trigger it themselves.
    static void Checkpoint();

    // Where the store lives when no --data-dir is given: $XDG_DATA_HOME/tilewild, else
    // ~/.local/share/tilewild.
    static std::filesystem::path DefaultDirectory();
};

}  // namespace engine
